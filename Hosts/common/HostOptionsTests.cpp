/*
 * Checks that option values reach the environment, that bad ones are refused with a usable
 * message, and that command lines end in the documented statuses. Some tests call applyHostOptions
 * directly inside a TestEnvironment and read the environment back. Others drive a small host
 * through parseCapturing and examine its status and captured text. A host object is built anew for
 * each command line, so that nothing one parse stored reaches the next.
 */
#include "Hosts/common/HostOptions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Hosts/common/CommandLineTestSupport.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/Device.h"
#include "Platform/WidgetKit/WidgetSize.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

// Sets all the value options together, so that it also shows they do not disturb one another.
TEST(HostOptions, FillTheEnvironment) {
    testing::TestEnvironment environment;
    const auto container = environment.root() / "some/dir";
    // Must exist beforehand, as applyHostOptions refuses a missing directory rather than making
    // it.
    std::filesystem::create_directories(container);
    HostOptions options{.container = container.string(),
                        .now = "2026-03-15T09:30:00",
                        .timeZone = "Europe/Berlin",
                        .locale = "zh_CN",
                        .systemVersion = "16.1",
                        .device = "iPad Pro 11",
                        .mac = true};
    applyHostOptions(options, true);
    const auto& env = environment.env();
    EXPECT_EQ(env.sharedContainer, container);
    EXPECT_EQ(env.timeZone, "Europe/Berlin");
    EXPECT_EQ(env.locale, "zh_CN");
    // At least 16.1 but not 16.2 pins the minor number as well as the major one.
    EXPECT_TRUE(env.systemVersion.isAtLeast(16, 1));
    EXPECT_FALSE(env.systemVersion.isAtLeast(16, 2));
    EXPECT_EQ(env.idiom, Platform::DeviceIdiom::pad);
    // A device preset can switch this on but never off, so the .mac of the options survives the
    // iPad preset.
    EXPECT_TRUE(env.isiOSAppOnMac);
    // 09:30 in Berlin (UTC+1 in March before the change) is 08:30 UTC.
    EXPECT_EQ(Platform::DateFormat::format(*env.fixedNow, "yyyy-MM-dd HH:mm", "en_US_POSIX", "UTC"),
              "2026-03-15 08:30");
}

TEST(HostOptions, NowAcceptsOffsetsAndPlainDays) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    // Without an offset the time is Berlin's (the environment's zone): UTC+1 in March, UTC+2 in July.
    const std::pair<const char*, int64_t> cases[] = {
        {"2026-03-15T09:30:00Z", 1773567000},
        {"2026-03-15T10:30:00+01:00", 1773567000},
        {"2026-03-15T04:00:00-05:30", 1773567000},
        {"2026-03-15T10:30+01:00", 1773567000},
        {"2026-03-15T10:30", 1773567000},
        {"2026-03-15", 1773529200},
        {"2026-07-01T12:00:00", 1782900000},
        {"2028-02-29T00:00:00Z", 1835395200},
        {"1969-12-31T23:59:59Z", -1},
        {"2026-03-15T10:30:00+0100", 1773567000},
        {"2026-03-15T11:30+02", 1773567000},
    };
    // The first row is 20527 days of 86400 seconds plus 34200 for 09:30, which makes 1773567000.
    // 10:30+01:00, 04:00-05:30 and a bare 10:30 in Berlin are the same instant. The plain day is
    // Berlin's midnight, an hour before UTC's: 1773532800 - 3600 = 1773529200.
    for (const auto& [text, seconds] : cases) {
        applyHostOptions({.container = container, .now = text, .timeZone = "Europe/Berlin"}, true);
        EXPECT_EQ(environment.env().fixedNow->seconds(), seconds) << text;
    }
    // Near misses of the accepted forms: 2026 has no 29 February though 2028 above has, hour 24
    // and second 60 are out of range, fields must have their full width, a time needs its minutes,
    // and nothing may stand before or after the text.
    for (const char* bad :
         {"2026-02-29", "2026-13-01", "2026-00-10", "2026-03-32", "2026-03-15T24:00", "2026-03-15T09:60",
          "2026-03-15T09:30:60", "2026-3-15", "2026-03-15T9:30", "2026-03-15T09:30:00+1", "2026-03-15T09:30:00+01:0",
          "2026-03-15 09:30", "2026-03-15T", "2026-03-15T09:30Zx", " 2026-03-15", "2026-03-15T09"}) {
        EXPECT_THROW(applyHostOptions({.container = container, .now = bad}, true), std::invalid_argument) << bad;
    }
}

// ISO 8601 allows a fraction of the second, with "." or ",": it is kept whole, past the millisecond too, with
// and without an offset.
TEST(HostOptions, NowKeepsFractionsOfTheSecond) {
    // No zone is passed in this test. The rows without an offset rely on the test environment
    // being at UTC, since they expect 09:30 to be 1773567000.
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    const std::pair<const char*, double> cases[] = {
        {"2026-03-15T09:30:00.5", 1773567000.5},
        {"2026-03-15T09:30:00,25Z", 1773567000.25},
        {"2026-03-15T10:30:00.123456+01:00", 1773567000.123456},
        {"2026-03-15T09:30:00.9999", 1773567000.9999},
    };
    for (const auto& [text, seconds] : cases) {
        applyHostOptions({.container = container, .now = text}, true);
        // A double of this size moves in steps of about 2.4e-7, so the decimal fractions are
        // compared within 1e-6 and not exactly.
        EXPECT_NEAR(environment.env().fixedNow->timeIntervalSince1970, seconds, 1e-6) << text;
    }
    // Reads what the last row left behind, the .9999 one. A row added after it would change what
    // this line checks.
    EXPECT_EQ(environment.env().fixedNow->seconds(), 1773567000) << "whole seconds are not rounded up";
    // A separator needs at least one digit after it, and a blank or a second fraction is text left
    // over.
    for (const char* bad :
         {"2026-03-15T09:30:00.", "2026-03-15T09:30:00.x", "2026-03-15T09:30:00.5 ", "2026-03-15T09:30:00.5.5"}) {
        EXPECT_THROW(applyHostOptions({.container = container, .now = bad}, true), std::invalid_argument) << bad;
    }
}

TEST(HostOptions, BadValuesAreClearErrors) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    // One bad value each, beside a good container where one is given. The last has nothing wrong
    // but its empty path, so it gets as far as the container check.
    const HostOptions bad[] = {
        {.container = container, .timeZone = "Mars/Olympus"},
        {.container = container, .systemVersion = "seventeen"},
        {.container = container, .device = "Toaster"},
        {.container = container, .now = "yesterday"},
        {.container = ""},
    };
    for (const auto& options : bad) EXPECT_THROW(applyHostOptions(options, true), std::invalid_argument);

    try {
        // Preset names are matched exactly: "Mac" is a preset, "mac" is not.
        applyHostOptions({.container = container, .device = "mac"}, true);
        // Reached only when nothing was thrown. ADD_FAILURE records the failure without throwing,
        // so the handler below does not swallow it.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        // The message joins the presets in their own order with ", ", so this also fails if these
        // two are no longer neighbours.
        EXPECT_NE(std::string(error.what()).find("iPhone 15 Pro, iPhone 15 Pro Max"), std::string::npos)
            << "the message lists the devices: " << error.what();
    }
}

// A --container that is not an existing directory is refused, and nothing is made for it: not the path, not
// its parents.
TEST(HostOptions, TheContainerMustBeAnExistingDirectory) {
    testing::TestEnvironment environment;
    const auto file = environment.root() / "file";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is used.
    std::ofstream(file) << "x";
    // A path with missing parents, a plain file, and a path below a plain file. The last makes the
    // file system report an error, which still has to arrive as std::invalid_argument and not as a
    // filesystem_error.
    const std::filesystem::path refused[] = {environment.root() / "missing/dir", file, file / "child"};
    for (const auto& path : refused) {
        try {
            applyHostOptions({.container = path.string()}, true);
            ADD_FAILURE() << path;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(environment.root() / "missing"));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(HostOptions, CommandsExitWithTheStatusOfThePolicy) {
    // WaitFailure derives from std::runtime_error, so the second and the last row together show
    // that the status follows the exact type.
    const std::pair<std::function<void()>, int> cases[] = {
        {[] {}, 0},
        {[] { throw WaitFailure("the phone did not answer"); }, kWaitExitStatus},
        {[] { throw std::invalid_argument("no task with createTime 1"); }, kErrorExitStatus},
        {[] { throw std::runtime_error("cannot read f.json"); }, kErrorExitStatus},
    };
    for (const auto& [command, status] : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runCommand("quillet-test", command), status);
        auto err = ::testing::internal::GetCapturedStderr();
        // Something is printed exactly when the status is not 0.
        EXPECT_EQ(err.empty(), status == 0) << err;
        if (status != 0) {
            EXPECT_TRUE(err.starts_with("quillet-test: ")) << err;
        }
    }
}

// A small host: the global options and two commands.
struct TinyCommandLine {
    // The global options come first because a command takes over the fallthrough setting when it
    // is added; in the other order "timeline --tz UTC" would not reach the host's --tz.
    TinyCommandLine() {
        addGlobalOptions(app, options);
        // Gives the app a required minimum of one command, which parseCommandLine reads to tell a
        // missing command from a missing option.
        app.require_subcommand(1);
        app.add_subcommand("timeline", "print a timeline")->add_option("--kind", kind)->required();
        app.add_subcommand("list", "print the list");
    }
    // The member parseCapturing calls, with the program name already counted in argc.
    std::optional<int> parse(int argc, const char* const* argv) { return parseCommandLine(app, argc, argv); }
    CLI::App app{"a host", "quillet-tiny"};
    HostOptions options;
    std::string kind;
};

TEST(HostOptions, AnUnknownCommandIsNamedWithTheCommandsThereAre) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"timelin"}, "quillet-tiny: unknown command \"timelin\"; the commands are: timeline, list"},
        {{"--tz", "UTC", "lst", "--kind", "K"},
         "quillet-tiny: unknown command \"lst\"; the commands are: timeline, list"},
        {{"--tz", "UTC"}, "quillet-tiny: a command is required; the commands are: timeline, list"},
    };
    // In the second row UTC belongs to --tz, so the first leftover word is "lst", and K is never
    // looked at. The third row leaves no word at all and gets the other message.
    for (const auto& [line, message] : cases) {
        TinyCommandLine commandLine;
        auto parsed = parseCapturing(commandLine, "quillet-tiny", line);
        EXPECT_EQ(parsed.status, kErrorExitStatus) << message;
        EXPECT_TRUE(parsed.err.starts_with(message)) << parsed.err;
    }
    // Here the command is recognised, so the error is about its option and must name --kind
    // instead of listing the commands.
    TinyCommandLine missingKind;
    EXPECT_NE(parseCapturing(missingKind, "quillet-tiny", std::vector<const char*>{"timeline"}).err.find("--kind"),
              std::string::npos);
}

// An option that is not one is named, also when the option it misspells is required.
TEST(HostOptions, AnUnknownOptionIsNamed) {
    // The first line also lacks the required --kind, so the parse fails on that and the
    // misspelling has to be found among the leftovers. The next two fail on the leftovers alone,
    // after and before the command. The last has its value cut off at "=".
    const std::vector<const char*> lines[] = {
        {"timeline", "--knd", "X"},
        {"timeline", "--kind", "K", "--knd", "X"},
        {"--knd", "X", "timeline", "--kind", "K"},
        {"list", "--knd=X"},
    };
    for (const auto& line : lines) {
        TinyCommandLine commandLine;
        auto parsed = parseCapturing(commandLine, "quillet-tiny", line);
        EXPECT_EQ(parsed.status, kErrorExitStatus);
        // Only the beginning is compared, since the first line's message goes on with the missing
        // --kind.
        EXPECT_TRUE(parsed.err.starts_with("quillet-tiny: unknown option \"--knd\"")) << parsed.err;
    }
}

TEST(HostOptions, NoContainerAndAContainerAreNotBothTaken) {
    // Both orders, before and after the command. The directory "c" need not exist: the parse
    // refuses the pair before a path is looked at.
    for (const auto& line : {std::vector<const char*>{"--no-container", "--container", "c", "list"},
                             std::vector<const char*>{"list", "--container", "c", "--no-container"}}) {
        TinyCommandLine commandLine;
        auto parsed = parseCapturing(commandLine, "quillet-tiny", line);
        EXPECT_EQ(parsed.status, kErrorExitStatus);
        EXPECT_NE(parsed.err.find("--no-container"), std::string::npos) << parsed.err;
    }
}

// A host offers only the global options it reads: one without them refuses them as unknown.
TEST(HostOptions, AHostOffersOnlyTheGlobalOptionsItReads) {
    struct Containerless {
        Containerless() {
            // --device stays at its default of true, so the help must list it while the other
            // three are gone.
            addGlobalOptions(app, options, {.container = false, .mac = false});
            app.require_subcommand(1);
            app.add_subcommand("show", "show it");
        }
        std::optional<int> parse(int argc, const char* const* argv) { return parseCommandLine(app, argc, argv); }
        CLI::App app{"a host", "quillet-tiny"};
        HostOptions options;
    };
    Containerless help;
    auto parsed = parseCapturing(help, "quillet-tiny", std::vector<const char*>{"show", "--help"});
    EXPECT_NE(parsed.out.find("--device"), std::string::npos) << parsed.out;
    for (const char* option : {"--container", "--no-container", "--mac"}) {
        EXPECT_EQ(parsed.out.find(option), std::string::npos) << option;
        // The option's own absence is the error here, so --container needs no value to be refused.
        Containerless commandLine;
        auto refused = parseCapturing(commandLine, "quillet-tiny", std::vector<const char*>{"show", option});
        EXPECT_EQ(refused.status, kErrorExitStatus) << option;
        EXPECT_NE(refused.err.find(option), std::string::npos) << refused.err;
    }
}

// Without its localisation tables a host would print every text as its key: it refuses to run, naming the
// directory.
TEST(HostOptions, AResourceDirectoryWithoutTablesIsRefused) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    // The same call succeeds first, so the failure below can only come from the changed resource
    // directory.
    applyHostOptions({.container = container}, true);
    const auto missing = environment.root() / "moved" / "resources";
    // No option sets this field, so the next applyHostOptions leaves it as it is.
    environment.env().resourceDirectory = missing;
    try {
        applyHostOptions({.container = container}, true);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

TEST(HostOptions, EachCommandsHelpListsTheGlobalOptions) {
    TinyCommandLine commandLine;
    auto parsed = parseCapturing(commandLine, "quillet-tiny", std::vector<const char*>{"timeline", "--help"});
    // Help ends with 0 even though the required --kind is missing.
    EXPECT_EQ(parsed.status, 0);
    EXPECT_NE(parsed.out.find("--kind"), std::string::npos) << parsed.out;
    EXPECT_NE(parsed.out.find("Global options (before or after the command)"), std::string::npos) << parsed.out;
    // The type name is part of what is looked for where an option takes a value; the two flags
    // have none.
    for (const char* option : {"--container DIR", "--no-container", "--now ISO-8601", "--tz ZONE", "--locale ID",
                               "--system-version X.Y", "--device NAME", "--mac"}) {
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
    }
}

// A phone build on a Mac reports a phone: device-relative lengths are those of the phone whose widget sizes the
// Mac shows, not a desktop screen's width over 375.
TEST(HostOptions, TheMacPresetIsAPhoneBuildOnAMac) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    // --mac alone keeps the device and only says where it runs.
    applyHostOptions({.container = container, .mac = true}, true);
    EXPECT_TRUE(environment.env().isiOSAppOnMac);
    EXPECT_EQ(environment.env().deviceName, "iPhone 15 Pro");

    // This call leaves .mac false, which must also undo the flag the call before had set.
    applyHostOptions({.container = container, .device = "iPhone 15 Pro Max"}, true);
    EXPECT_FALSE(environment.env().isiOSAppOnMac);
    std::vector<double> phoneLengths;
    // Measured while the phone is the environment's device; the loop below replaces it with the
    // Mac.
    for (double length : {10.0, 12.0, 16.0, 18.0}) phoneLengths.push_back(deviceRelativeLength(length));
    const auto phoneMedium = Platform::WidgetKit::widgetSize(Platform::WidgetKit::WidgetFamily::systemMedium);

    // The preset alone must give the same result as the preset with --mac.
    for (bool macFlag : {false, true}) {
        applyHostOptions({.container = container, .device = "Mac", .mac = macFlag}, true);
        const auto& env = environment.env();
        EXPECT_TRUE(env.isiOSAppOnMac);
        EXPECT_EQ(env.idiom, Platform::DeviceIdiom::phone);
        std::vector<double> macLengths;
        for (double length : {10.0, 12.0, 16.0, 18.0}) macLengths.push_back(deviceRelativeLength(length));
        // Compared exactly, without a tolerance, because the same function is expected to see the
        // same device measures.
        EXPECT_EQ(macLengths, phoneLengths);
        EXPECT_LT(deviceRelativeLength(16), 20) << "a check box stays a check box";
        EXPECT_EQ(Platform::WidgetKit::widgetSize(Platform::WidgetKit::WidgetFamily::systemMedium), phoneMedium);
    }
}

TEST(HostOptions, NoContainerDropsTheSharedContainer) {
    testing::TestEnvironment environment;
    // The test environment has a container of its own, so this shows that the option clears one
    // already set.
    applyHostOptions({.noContainer = true}, true);
    EXPECT_FALSE(environment.env().sharedContainer);
}

}  // namespace
}  // namespace quillet::hosts
