#include "Hosts/common/HostOptions.h"

#include <unicode/timezone.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "Hosts/common/SampleContainer.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Device.h"

namespace quillet::hosts {

namespace {

bool isKnownTimeZone(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id.c_str()));
    return *zone != icu::TimeZone::getUnknown();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `width` digits at the position and moves past them.
bool readDigits(std::string_view text, size_t& at, size_t width, int& value) {
    if (text.size() - at < width) return false;
    value = 0;
    for (size_t i = 0; i < width; ++i) {
        if (!isDigit(text[at + i])) return false;
        value = value * 10 + (text[at + i] - '0');
    }
    at += width;
    return true;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the proleptic Gregorian day.
int64_t daysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// ISO-8601 date-times (yyyy-MM-ddTHH:mm, with seconds, with a fraction of a second after "." or ",", with an
// offset "Z" or "+HH:MM"; without one, in the --tz zone), or a plain day (its midnight in the --tz zone). Read by
// hand rather than with ICU's date parser, whose first use costs a host process milliseconds it has no other use
// for; the fraction is read whole (a date pattern would cut it to milliseconds).
std::optional<Platform::Date> parseNow(const std::string& text, const std::string& timeZone) {
    const std::string_view t = text;
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto literal = [&](char expected) {
        if (at >= t.size() || t[at] != expected) return false;
        ++at;
        return true;
    };
    if (!readDigits(t, at, 4, year) || !literal('-') || !readDigits(t, at, 2, month) || !literal('-') ||
        !readDigits(t, at, 2, day)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    double fraction = 0;
    std::optional<int> offsetSeconds;
    if (at < t.size()) {
        if (!literal('T') || !readDigits(t, at, 2, hour) || !literal(':') || !readDigits(t, at, 2, minute)) {
            return std::nullopt;
        }
        if (at < t.size() && t[at] == ':') {
            ++at;
            if (!readDigits(t, at, 2, second)) return std::nullopt;
            if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
                const size_t begin = ++at;
                while (at < t.size() && isDigit(t[at])) ++at;
                if (at == begin) return std::nullopt;
                const std::string decimal = "0." + std::string(t.substr(begin, at - begin));
                std::from_chars(decimal.data(), decimal.data() + decimal.size(), fraction);
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (at < t.size() && t[at] == 'Z') {
            ++at;
            offsetSeconds = 0;
        } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
            const int sign = t[at++] == '-' ? -1 : 1;
            int offsetHours = 0, offsetMinutes = 0;
            if (!readDigits(t, at, 2, offsetHours) || !literal(':') || !readDigits(t, at, 2, offsetMinutes) ||
                offsetHours > 23 || offsetMinutes > 59) {
                return std::nullopt;
            }
            offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
        }
        if (at != t.size()) return std::nullopt;
    }
    if (offsetSeconds) {
        const int64_t seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
        return Platform::Date{double(seconds - *offsetSeconds) + fraction};
    }
    auto local = Platform::Calendar(Platform::Calendar::Identifier::gregorian, timeZone)
                     .date({.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
    if (!local) return std::nullopt;
    return Platform::Date{local->timeIntervalSince1970 + fraction};
}

std::string deviceNames() {
    std::string names;
    for (const auto& preset : Platform::UI::devicePresets()) names += (names.empty() ? "" : ", ") + preset.name;
    return names;
}

std::string commandNames(const CLI::App& app) {
    std::string names;
    for (const auto* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        names += (names.empty() ? "" : ", ") + command->get_name();
    }
    return names;
}

// The global options as each command's help lists them, below its own.
void describeGlobalOptionsInCommands(CLI::App& app) {
    auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter());
    if (!formatter) return;
    const CLI::App& constApp = app;
    auto globals = constApp.get_options([](const CLI::Option* option) { return option->get_name() != "--help"; });
    if (globals.empty()) return;
    const std::string text = formatter->make_group("Global options (before or after the command)", false, globals);
    for (auto* command : app.get_subcommands([](const CLI::App*) { return true; })) command->footer(text);
}

// The first argument nothing took that reads as an option, without a value after "=".
std::optional<std::string> unknownOption(const CLI::App& app) {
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
        if (!app.get_subcommands().empty() || app.get_require_subcommand_min() == 0) {
            // A misspelt option leaves the one it meant missing: name the misspelling first.
            if (auto option = unknownOption(app)) return refuseUnknownOption(app, *option, e.what());
            return app.exit(e) == 0 ? 0 : kErrorExitStatus;
        }
        // No command was recognised: name the word that was not one.
        std::optional<std::string> word;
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

void applyHostOptions(const HostOptions& options, bool isExtension, ContainerUse use) {
    auto& env = Platform::Environment::current();
    env.isExtension = isExtension;
    env.isiOSAppOnMac = options.mac;
    if (options.timeZone) {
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
        auto now = parseNow(*options.now, env.timeZone);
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
        if (options.container->empty() || !std::filesystem::is_directory(*options.container, error)) {
            throw std::invalid_argument("--container must name an existing directory: " + *options.container);
        }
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
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

}  // namespace quillet::hosts
