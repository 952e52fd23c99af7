/*
 * Parses argument lists and checks either the values that the accessors report or the exit status;
 * no command is run. Each line gets its own WidgetCommandLine, because parsed values stay in its
 * members and would otherwise leak into the next case. An empty optional stands for a line that
 * can be run, and a number for the status to exit with.
 */
#include "Hosts/quillet-widgets/WidgetCommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "Hosts/common/CommandLineTestSupport.h"

namespace quillet::hosts {
namespace {

std::optional<int> parse(WidgetCommandLine& commandLine, std::initializer_list<const char*> arguments) {
    return parseQuietly(commandLine, "quillet-widgets", arguments);
}

TEST(WidgetCommandLine, GlobalOptionsGoBeforeOrAfterTheCommand) {
    // The same settings appear before the command, after it, and split around it; the last line
    // also uses the "--container=c" form. All three must give identical values.
    const std::initializer_list<const char*> lines[] = {
        {"--tz", "Europe/Berlin", "--container", "c", "--mac", "timeline", "--kind", "K"},
        {"timeline", "--kind", "K", "--tz", "Europe/Berlin", "--container", "c", "--mac"},
        {"--tz", "Europe/Berlin", "timeline", "--mac", "--kind", "K", "--container=c"},
    };
    for (const auto& line : lines) {
        WidgetCommandLine commandLine;
        // A failed parse ends the test here, since the accessors would then hold defaults or
        // partly filled values.
        ASSERT_EQ(parse(commandLine, line), std::nullopt);
        EXPECT_EQ(commandLine.command(), "timeline");
        EXPECT_EQ(commandLine.kind(), "K");
        EXPECT_EQ(commandLine.options().timeZone, "Europe/Berlin");
        EXPECT_EQ(commandLine.options().container, "c");
        EXPECT_TRUE(commandLine.options().mac);
    }
}

TEST(WidgetCommandLine, CommandsAndTheirOptions) {
    WidgetCommandLine perform;
    // The global --now sits between two --param options to show that it neither ends the repeated
    // option nor disturbs its order.
    ASSERT_EQ(parse(perform, {"perform", "--intent", "I", "--param", "a=1", "--now", "2026-03-15", "--param", "b=x"}),
              std::nullopt);
    EXPECT_EQ(perform.command(), "perform");
    EXPECT_EQ(perform.intentName(), "I");
    // The pairs are still unsplit here; separating key from value is left to performIntent.
    EXPECT_EQ(perform.intentParameters(), (std::vector<std::string>{"a=1", "b=x"}));
    EXPECT_EQ(perform.options().now, "2026-03-15");

    WidgetCommandLine snapshot;
    // Both --config and --device belong to the top level, yet they are accepted after the
    // command's own option.
    ASSERT_EQ(parse(snapshot, {"snapshot", "--kind", "K", "--config", "f.json", "--device", "Mac"}), std::nullopt);
    EXPECT_EQ(snapshot.command(), "snapshot");
    EXPECT_EQ(snapshot.configFile(), "f.json");
    EXPECT_EQ(snapshot.options().device, "Mac");
    EXPECT_EQ(snapshot.renderingMode(), "fullColor") << "the default";

    WidgetCommandLine accented;
    ASSERT_EQ(parse(accented, {"timeline", "--kind", "K", "--rendering-mode", "accented"}), std::nullopt);
    EXPECT_EQ(accented.renderingMode(), "accented");

    WidgetCommandLine activity;
    // Only the command's name is checked afterwards, because the class has no accessors for the
    // state and attributes files.
    ASSERT_EQ(parse(activity, {"activity", "--state", "s.json", "--attributes", "a.json"}), std::nullopt);
    EXPECT_EQ(activity.command(), "activity");

    WidgetCommandLine list;
    ASSERT_EQ(parse(list, {"list"}), std::nullopt);
    EXPECT_EQ(list.command(), "list");
    EXPECT_FALSE(list.options().container) << "no --container: the user's copy of the sample";
}

TEST(WidgetCommandLine, BadCommandLinesExitWithStatusTwo) {
    // Each line is meant to fail for the single reason noted beside it. For instance, "accented"
    // is a valid rendering mode, so the line with `list` fails only because that command lacks the
    // option.
    const std::initializer_list<const char*> lines[] = {
        {},                                   // no command
        {"list", "timeline", "--kind", "K"},  // two commands
        {"frobnicate"},                       // unknown command
        {"--frobnicate", "list"},             // unknown option
        {"list", "--frobnicate"},             // unknown option after the command
        {"timeline"},                         // missing --kind
        {"timeline", "--kind"},               // --kind without its value
        {"timeline", "--kind", "K", "--rendering-mode", "tinted"},  // not a rendering mode
        {"list", "--rendering-mode", "accented"},                   // a provider command's option
        {"perform", "--param", "a=1"},        // missing --intent
        {"activity", "--attributes", "a"},    // missing --state
        {"list", "--tz"},                     // a global option without its value
        {"--container"},                      // the same before any command
        {"list", "extra"},                    // a stray argument
    };
    for (const auto& line : lines) {
        WidgetCommandLine commandLine;
        std::string text;
        // The arguments are joined for the failure message, as the status alone would not tell
        // which line was accepted; the first line gives an empty text.
        for (const char* argument : line) text += std::string(argument) + " ";
        EXPECT_EQ(parse(commandLine, line), kErrorExitStatus) << text;
    }
    // Help also stops the run, but with status 0. A caller must therefore test whether a status is
    // present, not whether it is nonzero.
    WidgetCommandLine help;
    EXPECT_EQ(parse(help, {"--help"}), 0);
}

}  // namespace
}  // namespace quillet::hosts
