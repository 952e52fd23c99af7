/*
 * Parses whole command lines and checks the values they leave behind or the exit status they give.
 * No query is run, so the intent and parameter names are plain text here and need not exist. Every
 * case goes through the local parse helper with a parser of its own.
 */
#include "Hosts/quillet-intents/IntentsCommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "Hosts/common/CommandLineTestSupport.h"

namespace quillet::hosts {
namespace {

std::optional<int> parse(IntentsCommandLine& commandLine, std::initializer_list<const char*> arguments) {
    return parseQuietly(commandLine, "quillet-intents", arguments);
}

TEST(IntentsCommandLine, OneQueryOrAllWithGlobalOptionsAnywhere) {
    IntentsCommandLine one;
    // Global options stand on both sides of the command here: --device before it and --container
    // after its own options.
    ASSERT_EQ(parse(one, {"--device", "iPad Pro 11", "options", "--intent", "Custom12001ConfigurationIntent",
                          "--parameter", "dynamicBackground", "--images", "out", "--container", "c"}),
              std::nullopt);
    EXPECT_EQ(one.intentType(), "Custom12001ConfigurationIntent");
    EXPECT_EQ(one.parameter(), "dynamicBackground");
    EXPECT_FALSE(one.all());
    EXPECT_EQ(one.imagesDirectory(), "out");
    EXPECT_EQ(one.options().device, "iPad Pro 11");
    EXPECT_EQ(one.options().container, "c");

    IntentsCommandLine all;
    ASSERT_EQ(parse(all, {"options", "--all", "--tz", "Europe/Berlin"}), std::nullopt);
    EXPECT_TRUE(all.all());
    // Left out, --images stays none, which is not the same as an empty directory name.
    EXPECT_EQ(all.imagesDirectory(), std::nullopt);
    EXPECT_EQ(all.options().timeZone, "Europe/Berlin");
}

TEST(IntentsCommandLine, BadCommandLinesExitWithStatusTwo) {
    // In order: no command, no query, half a query twice, --all together with a query, --images
    // without its value, a stray word, an unknown command and an unknown option.
    const std::initializer_list<const char*> lines[] = {
        {},
        {"options"},
        {"options", "--intent", "Custom12001ConfigurationIntent"},
        {"options", "--parameter", "dynamicBackground"},
        {"options", "--all", "--intent", "I", "--parameter", "P"},
        {"options", "--all", "--images"},
        {"options", "--all", "extra"},
        {"list"},
        {"--frobnicate", "options", "--all"},
    };
    for (const auto& line : lines) {
        // A new one for each line, so no value from the line before can satisfy a check.
        IntentsCommandLine commandLine;
        std::string text;
        for (const char* argument : line) text += std::string(argument) + " ";
        EXPECT_EQ(parse(commandLine, line), kErrorExitStatus) << text;
    }
    IntentsCommandLine help;
    // Help also ends the program without running the command, but as a success.
    EXPECT_EQ(parse(help, {"options", "--help"}), 0);
}

}  // namespace
}  // namespace quillet::hosts
