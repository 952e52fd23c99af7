/*
 * Turns a command line into settings of the process's environment, and a command's outcome into an
 * exit status. A host adds the global options, then its commands, and parses; the values land in
 * its HostOptions object, which must outlive the parse because the options hold references to it.
 * Applying them then checks each value and writes it to the environment, in an order later steps
 * depend on. A bad command line is printed and returned as a status, while a bad value is thrown,
 * for runCommand to turn into a status when it is applied in there.
 */
#include "Hosts/common/HostOptions.h"

#include <unicode/timezone.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "Hosts/common/IsoDate.h"
#include "Hosts/common/SampleContainer.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Device.h"

namespace quillet::hosts {

namespace {

// ICU never fails on an unknown id: it answers with its "unknown" zone, so the comparison is the
// test. The caller of createTimeZone owns the zone.
bool isKnownTimeZone(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id.c_str()));
    return *zone != icu::TimeZone::getUnknown();
}

std::string deviceNames() {
    std::string names;
    for (const auto& preset : Platform::UI::devicePresets()) names += (names.empty() ? "" : ", ") + preset.name;
    return names;
}

std::string commandNames(const CLI::App& app) {
    std::string names;
    // The filter matters: without an argument get_subcommands gives only the commands that were
    // parsed, not those that exist.
    for (const auto* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        names += (names.empty() ? "" : ", ") + command->get_name();
    }
    return names;
}

// The global options as each command's help lists them, below its own.
void describeGlobalOptionsInCommands(CLI::App& app) {
    // make_group belongs to CLI::Formatter, not to its base, so with another kind of formatter the
    // commands' help simply goes without this list.
    auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter());
    if (!formatter) return;
    // The const overload yields the pointers to const options that make_group takes.
    const CLI::App& constApp = app;
    auto globals = constApp.get_options([](const CLI::Option* option) { return option->get_name() != "--help"; });
    if (globals.empty()) return;
    const std::string text = formatter->make_group("Global options (before or after the command)", false, globals);
    // The text is built once from the options present now, so this has to run after the host has
    // added its options and commands.
    for (auto* command : app.get_subcommands([](const CLI::App*) { return true; })) command->footer(text);
}

// The first argument nothing took that reads as an option, without a value after "=".
std::optional<std::string> unknownOption(const CLI::App& app) {
    // Recursing also covers what a command left over. "--knd=X" gives "--knd", and a lone "-" is
    // passed over as a plain argument.
    for (const auto& argument : app.remaining(/*recurse*/ true)) {
        if (argument.size() > 1 && argument.starts_with("-")) return argument.substr(0, argument.find('='));
    }
    return std::nullopt;
}

// Names an option nothing took, then what else the parse found wrong (a required option it left missing).
int refuseUnknownOption(const CLI::App& app, const std::string& option, const std::string& also) {
    std::cerr << app.get_name() << ": unknown option \"" << option << "\"\n"
              << (also.empty() ? "" : also + "\n") << "Run with --help for more information." << std::endl;
    return kErrorExitStatus;
}

}  // namespace

void addGlobalOptions(CLI::App& app, HostOptions& options, GlobalOptionChoice choice) {
    app.fallthrough();
    if (choice.container) {
        auto* container =
            app.add_option("--container", options.container,
                           "the app-group container, an existing directory (default: your copy of the bundled sample)")
                ->type_name("DIR");
        // The exclusion makes the parse fail when both are given, in either order; it needs the
        // --container option to exist first.
        app.add_flag("--no-container", options.noContainer, "run as if the system gave no shared container")
            ->excludes(container);
    }
    app.add_option("--now", options.now, "the present time, ISO-8601 (default: the clock)")->type_name("ISO-8601");
    app.add_option("--tz", options.timeZone, "the device's IANA time zone (default UTC)")->type_name("ZONE");
    app.add_option("--locale", options.locale, "the device locale (default en_US)")->type_name("ID");
    app.add_option("--system-version", options.systemVersion, "the system version (default 17.0)")->type_name("X.Y");
    if (choice.device) {
        app.add_option("--device", options.device, "a device preset (default \"iPhone 15 Pro\"): " + deviceNames())
            ->type_name("NAME");
    }
    if (choice.mac) app.add_flag("--mac", options.mac, "a phone build running on a Mac");
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    describeGlobalOptionsInCommands(app);
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::RequiredError& e) {
        // CLI11 throws the same error for a missing command and a missing option. If a command was
        // parsed, or none is needed, it must be an option.
        if (!app.get_subcommands().empty() || app.get_require_subcommand_min() == 0) {
            // A misspelt option leaves the one it meant missing: name the misspelling first.
            if (auto option = unknownOption(app)) return refuseUnknownOption(app, *option, e.what());
            return app.exit(e) == 0 ? 0 : kErrorExitStatus;
        }
        // No command was recognised: name the word that was not one.
        std::optional<std::string> word;
        // Takes the first leftover that is not an option: "--tz UTC lst --kind K" names "lst", as
        // --tz has already taken UTC. With no such word, the message says that a command is
        // required.
        for (const auto& argument : app.remaining()) {
            if (!argument.starts_with("-")) {
                word = argument;
                break;
            }
        }
        std::cerr << app.get_name() << ": "
                  << (word ? "unknown command \"" + *word + "\"" : std::string("a command is required"))
                  << "; the commands are: " << commandNames(app) << "\nRun with --help for more information."
                  << std::endl;
        return kErrorExitStatus;
    } catch (const CLI::ExtrasError& e) {
        if (auto option = unknownOption(app)) return refuseUnknownOption(app, *option, "");
        return app.exit(e) == 0 ? 0 : kErrorExitStatus;
    } catch (const CLI::ParseError& e) {
        // CLI11's own statuses (106, 109, ...) are not the documented one; help and version requests end with 0.
        return app.exit(e) == 0 ? 0 : kErrorExitStatus;
    }
}

// Zone, locale, version, device and clock keep their present value when their option is absent;
// the extension flag, the Mac flag and the container are set on each call.
void applyHostOptions(const HostOptions& options, bool isExtension, ContainerUse use) {
    auto& env = Platform::Environment::current();
    env.isExtension = isExtension;
    env.isiOSAppOnMac = options.mac;
    if (options.timeZone) {
        // Checked before it is stored, because the --now text below is read in env.timeZone.
        if (!isKnownTimeZone(*options.timeZone)) throw std::invalid_argument("unknown time zone: " + *options.timeZone);
        env.timeZone = *options.timeZone;
    }
    if (options.locale) env.locale = *options.locale;
    if (options.systemVersion) {
        auto version = Platform::SystemVersion::parse(*options.systemVersion);
        if (!version) throw std::invalid_argument("system version must be X.Y: " + *options.systemVersion);
        env.systemVersion = *version;
    }
    if (options.device) {
        auto preset = Platform::UI::devicePreset(*options.device);
        if (!preset) {
            throw std::invalid_argument("unknown device: " + *options.device + " (one of " + deviceNames() + ")");
        }
        env.deviceName = preset->name;
        env.idiom = preset->idiom;
        env.screenWidth = preset->screenWidth;
        env.screenScale = preset->screenScale;
        // The Mac preset is a phone build on a Mac, with or without --mac.
        if (preset->isiOSAppOnMac) env.isiOSAppOnMac = true;
    }
    if (options.now) {
        // A time without an offset is local to the zone just applied: 09:30 with Europe/Berlin in
        // winter is 08:30 UTC.
        auto now = parseIsoDate(*options.now, env.timeZone);
        if (!now) throw std::invalid_argument("--now must be an ISO-8601 date-time: " + *options.now);
        env.fixedNow = *now;
    }
    // Last, so that a bad option or a tree without its resources makes no copy of the sample.
    Platform::Localization::requireTables();
    if (options.noContainer) {
        env.sharedContainer.reset();
    } else if (options.container) {
        // A mistyped path would otherwise be made, with its parents, wherever it points.
        std::error_code error;
        // With the error code, a path that cannot be examined counts as no directory instead of
        // throwing a filesystem_error.
        if (options.container->empty() || !std::filesystem::is_directory(*options.container, error)) {
            throw std::invalid_argument("--container must name an existing directory: " + *options.container);
        }
        // Made absolute, so that a later change of the working directory does not move it.
        env.sharedContainer = std::filesystem::absolute(*options.container);
    } else if (use == ContainerUse::userSampleCopy) {
        env.sharedContainer = defaultContainer();
    } else {
        env.sharedContainer.reset();
    }
}

int runCommand(const char* program, const std::function<void()>& command) {
    try {
        command();
        return 0;
    } catch (const WaitFailure& e) {
        std::cerr << program << ": " << e.what() << std::endl;
        return kWaitExitStatus;
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << std::endl;
        return kErrorExitStatus;
    }
}

void printJSON(const nlohmann::ordered_json& document) {
    // Indents by two and writes non-ASCII text as it is. Invalid UTF-8 becomes the replacement
    // character, where the default handler would throw.
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

}  // namespace quillet::hosts
