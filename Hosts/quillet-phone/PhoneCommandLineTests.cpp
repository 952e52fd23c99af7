/*
 * Parses argument lists in-process and checks the plan, the exit status and the printed text. run
 * is not called, so no socket is opened and the files named need not exist.
 */
#include "Hosts/quillet-phone/PhoneCommandLine.h"

#include <gtest/gtest.h>

#include "Hosts/common/CommandLineTestSupport.h"

namespace quillet::hosts {
namespace {

// No status means that the command line can be run. --update is left out to show that its entry in
// the plan stays empty.
TEST(PhoneCommandLine, ThePlanOfServe) {
    PhoneCommandLine commandLine;
    ASSERT_EQ(parseQuietly(commandLine, "quillet-phone",
                           std::vector<const char*>{"serve", "--socket", "p.sock", "--full", "f.json", "--chunk-size",
                                                    "8192", "--sort-type", "2", "--message", "hi"}),
              std::nullopt);
    EXPECT_EQ(commandLine.socket(), "p.sock");
    auto plan = commandLine.plan();
    EXPECT_EQ(plan.fullSync, std::filesystem::path("f.json"));
    EXPECT_FALSE(plan.update);
    EXPECT_EQ(plan.chunkSize, 8192u);
    EXPECT_EQ(plan.sortType, 2);
    EXPECT_EQ(plan.message, "hi");
}

// The lines cover a missing or misspelt command, a missing socket, values out of range or of the
// wrong type, and options this program does not have.
TEST(PhoneCommandLine, BadCommandLinesExitWithStatusTwo) {
    const std::vector<const char*> lines[] = {
        {},
        {"serv", "--socket", "p"},
        {"serve"},
        {"serve", "--socket", "p", "--chunk-size", "0"},
        {"serve", "--socket", "p", "--chunk-size", "-1"},
        {"serve", "--socket", "p", "--sort-type", "x"},
        // The phone's end reads no container, clock or zone: it takes none of the other hosts' global options.
        {"--tz", "UTC", "serve", "--socket", "p"},
        {"serve", "--socket", "p", "--container", "c"},
    };
    for (const auto& line : lines) {
        // A new object for each line, so no value from one parse reaches the next.
        PhoneCommandLine commandLine;
        std::string text;
        for (const char* argument : line) text += std::string(argument) + " ";
        EXPECT_EQ(parseQuietly(commandLine, "quillet-phone", line), kErrorExitStatus) << text;
    }
    // A chunk size of 0 is refused in words a person reads, not with the range of a double.
    PhoneCommandLine zero;
    auto parsed =
        parseCapturing(zero, "quillet-phone", std::vector<const char*>{"serve", "--socket", "p", "--chunk-size", "0"});
    EXPECT_NE(parsed.err.find("--chunk-size: Value 0 not in range 1 to 268435456"), std::string::npos) << parsed.err;
    // The largest double written out in full has 309 digits and would break this limit.
    EXPECT_LT(parsed.err.size(), 200u) << parsed.err;
}

TEST(PhoneCommandLine, TheHelpListsOnlyTheOptionsThePhoneReads) {
    PhoneCommandLine commandLine;
    auto parsed = parseCapturing(commandLine, "quillet-phone", std::vector<const char*>{"serve", "--help"});
    // Help also ends the program, so parse returns a status, but one of success.
    EXPECT_EQ(parsed.status, 0);
    EXPECT_NE(parsed.out.find("--socket"), std::string::npos) << parsed.out;
    for (const char* option : {"--container", "--now", "--tz", "--device", "Global options"}) {
        EXPECT_EQ(parsed.out.find(option), std::string::npos) << option << "\n" << parsed.out;
    }
}

}  // namespace
}  // namespace quillet::hosts
