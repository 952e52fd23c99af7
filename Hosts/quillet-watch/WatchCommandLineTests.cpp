/*
 * Checks how command lines are parsed, without running a command: which lines are accepted, what
 * the accessors then return, and which exit status and text a refused line or a help request
 * gives. The lines go through the shared parse helpers, and a fresh WatchCommandLine is made for
 * each one because parsed values stay in its fields.
 */
#include "Hosts/quillet-watch/WatchCommandLine.h"

#include <gtest/gtest.h>

#include "Hosts/common/CommandLineTestSupport.h"

namespace quillet::hosts {
namespace {

// The argument lists hold only what follows the program's name, which is passed separately. None
// means the line can be run; a number is the status to exit with.
std::optional<int> parseWatch(WatchCommandLine& commandLine, std::vector<const char*> arguments) {
    return parseQuietly(commandLine, "quillet-watch", arguments);
}

TEST(WatchCommandLine, GlobalOptionsGoBeforeOrAfterTheCommand) {
    // The same options in both orders; the expectations below are shared, so the position must
    // make no difference to any of the fields read.
    const std::vector<const char*> lines[] = {
        {"--tz", "Europe/Berlin", "--store", "s", "sync", "--phone", "p.sock"},
        {"sync", "--phone", "p.sock", "--tz", "Europe/Berlin", "--store", "s"},
    };
    for (const auto& line : lines) {
        WatchCommandLine commandLine;
        ASSERT_EQ(parseWatch(commandLine, line), std::nullopt);
        EXPECT_EQ(commandLine.command(), "sync");
        EXPECT_EQ(commandLine.options().timeZone, "Europe/Berlin");
        EXPECT_EQ(commandLine.store(), "s");
        EXPECT_EQ(commandLine.phoneSocket(), "p.sock");
        // sync links to the phone but is not a user action, so action() stays empty although
        // phoneSocket() is set.
        EXPECT_FALSE(commandLine.action());
    }
}

TEST(WatchCommandLine, ActionsAndTheirOptions) {
    WatchCommandLine checkIn;
    ASSERT_EQ(parseWatch(checkIn, {"check-in", "--create-time", "7", "--slots", "1,0,1", "--complete", "--phone", "p"}),
              std::nullopt);
    auto action = checkIn.action();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, WatchAction::Kind::checkIn);
    EXPECT_EQ(action->createTime, 7);
    // The text "1,0,1" has been turned into bools by the command's callback by the time parse
    // returns.
    EXPECT_EQ(action->slots, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(action->complete);
    EXPECT_EQ(checkIn.phoneSocket(), "p");

    WatchCommandLine subtask;
    ASSERT_EQ(parseWatch(subtask, {"toggle-subtask", "--create-time", "7", "--index", "2"}), std::nullopt);
    EXPECT_EQ(subtask.action()->kind, WatchAction::Kind::toggleSubtask);
    EXPECT_EQ(subtask.action()->subtask, 2);
    EXPECT_EQ(subtask.phoneSocket(), std::nullopt) << "without --phone the phone is away";

    WatchCommandLine pick;
    ASSERT_EQ(parseWatch(pick, {"pick-category", "--all"}), std::nullopt);
    // --all leaves the category unset; this is what sets it apart from --name.
    EXPECT_EQ(pick.action()->category, std::nullopt);

    WatchCommandLine tasks;
    ASSERT_EQ(parseWatch(tasks, {"tasks", "--sorted"}), std::nullopt);
    EXPECT_EQ(tasks.command(), "tasks");
}

TEST(WatchCommandLine, BadCommandLinesExitWithStatusTwo) {
    // The lines that test one fault are otherwise complete, so that nothing else can cause the
    // refusal: "1,x" comes with --save, for example, and "1,0" is a valid list that lacks only the
    // button.
    const std::vector<const char*> lines[] = {
        {},                                                              // no command
        {"tap-checkbx", "--create-time", "7"},                           // unknown command
        {"sync"},                                                        // missing --phone
        {"tasks", "--nope"},                                             // unknown option
        {"screen", "nowhere"},                                           // unknown screen
        {"check-in", "--create-time", "7", "--slots", "1,0"},            // neither Save nor Complete
        {"check-in", "--create-time", "7", "--slots", "1,x", "--save"},  // a card neither 1 nor 0
        {"check-in", "--create-time", "7", "--slots", "1", "--save", "--complete"},
        {"new-task"},                                         // neither --text nor --cancel
        {"new-task", "--text", "a", "--cancel"},              // both
        {"pick-category"},                                    // neither --name nor --all
        {"pick-category", "--name", "a", "--all"},            // both
        {"collapse"},                                         // missing --section
        {"edit", "--create-time", "7", "--finished", "yes"},  // only true or false
        {"edit", "--create-time", "7", "--finished", "1"},
        {"--container", "c", "tasks"},  // the watch reads no container, phone device or Mac
        {"tasks", "--no-container"},
        {"--device", "Mac", "tasks"},
        {"tasks", "--mac"},
    };
    for (const auto& line : lines) {
        WatchCommandLine commandLine;
        std::string text;
        // Joined only to show in a failure which line was accepted.
        for (const char* argument : line) text += std::string(argument) + " ";
        EXPECT_EQ(parseWatch(commandLine, line), kErrorExitStatus) << text;
    }
    WatchCommandLine misspelled;
    auto parsed = parseCapturing(misspelled, "quillet-watch", std::vector<const char*>{"tap-checkbx"});
    // The list of commands in the message starts with sync, which is also the first command the
    // constructor adds.
    EXPECT_TRUE(parsed.err.starts_with("quillet-watch: unknown command \"tap-checkbx\"; the commands are: sync, "))
        << parsed.err;
    WatchCommandLine help;
    // Help wins over the missing --create-time and --slots. The status is 0 and not none: the
    // program still has to exit without running the command.
    EXPECT_EQ(parseWatch(help, {"check-in", "--help"}), 0);
}

TEST(WatchCommandLine, EditTakesTheFinishedStateAsTrueOrFalse) {
    for (auto [text, finished] : {std::pair{"true", true}, std::pair{"false", false}}) {
        WatchCommandLine commandLine;
        ASSERT_EQ(parseWatch(commandLine, {"edit", "--create-time", "7", "--finished", text}), std::nullopt) << text;
        EXPECT_EQ(commandLine.command(), "edit");
    }
    WatchCommandLine yes;
    auto parsed = parseCapturing(yes, "quillet-watch",
                                 std::vector<const char*>{"edit", "--create-time", "7", "--finished", "yes"});
    // Only the option's name is looked for, so the wording of the message can change freely.
    EXPECT_NE(parsed.err.find("--finished"), std::string::npos) << parsed.err;
}

// A command's help lists its own options and the global ones the watch reads, nothing it never reads.
TEST(WatchCommandLine, TheHelpListsOnlyTheOptionsTheWatchReads) {
    WatchCommandLine commandLine;
    auto parsed = parseCapturing(commandLine, "quillet-watch", std::vector<const char*>{"tap-checkbox", "--help"});
    EXPECT_EQ(parsed.status, 0);
    // --create-time and --phone belong to the command; the others are global options, which must
    // show in a command's own help as well.
    for (const char* option : {"--create-time", "--phone", "--now", "--tz", "--locale", "--system-version"}) {
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option << "\n" << parsed.out;
    }
    for (const char* option : {"--container", "--no-container", "--device", "--mac"}) {
        // This searches the whole help text, so a description that merely mentions one of these
        // options would fail the test too.
        EXPECT_EQ(parsed.out.find(option), std::string::npos) << option << "\n" << parsed.out;
    }
}

}  // namespace
}  // namespace quillet::hosts
