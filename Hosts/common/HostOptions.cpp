#include "Hosts/common/HostOptions.h"

#include <unicode/timezone.h>
#include <iostream>
#include <stdexcept>

#include "Hosts/common/SampleContainer.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Device.h"

namespace quillet::hosts {

namespace {

bool isKnownTimeZone(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id.c_str()));
    return *zone != icu::TimeZone::getUnknown();
}

// ISO-8601 date-times, with or without an offset (without one: the --tz zone), or a plain day.
std::optional<Platform::Date> parseNow(const std::string& text, const std::string& timeZone) {
    for (const char* pattern : {"yyyy-MM-dd'T'HH:mm:ss.SSSXXX", "yyyy-MM-dd'T'HH:mm:ssXXX", "yyyy-MM-dd'T'HH:mmXXX",
                                "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd'T'HH:mm", "yyyy-MM-dd"}) {
        if (auto date = Platform::DateFormat::parse(text, pattern, "en_US_POSIX", timeZone)) return date;
    }
    return std::nullopt;
}

}  // namespace

void addGlobalOptions(CLI::App& app, HostOptions& options) {
    app.fallthrough();
    app.add_option("--container", options.container,
                   "the app-group container directory (default: your copy of the bundled sample)");
    app.add_flag("--no-container", options.noContainer, "run as if the system gave no shared container");
    app.add_option("--now", options.now, "the present time, ISO-8601 (default: the clock)");
    app.add_option("--tz", options.timeZone, "the device's IANA time zone (default UTC)");
    app.add_option("--locale", options.locale, "the device locale (default en_US)");
    app.add_option("--system-version", options.systemVersion, "the system version X.Y (default 17.0)");
    app.add_option("--device", options.device, "a device preset (default \"iPhone 15 Pro\")");
    app.add_flag("--mac", options.mac, "a phone build running on a Mac");
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // CLI11's own statuses (106, 109, ...) are not the documented one; help and version requests end with 0.
        return app.exit(e) == 0 ? 0 : kErrorExitStatus;
    }
}

void applyHostOptions(const HostOptions& options, bool isExtension) {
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
        if (!preset) throw std::invalid_argument("unknown device: " + *options.device);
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
    // Last, so that a bad option makes no copy of the sample.
    if (options.noContainer) {
        env.sharedContainer.reset();
    } else if (options.container) {
        if (options.container->empty()) throw std::invalid_argument("--container needs a directory");
        env.sharedContainer = std::filesystem::absolute(*options.container);
    } else {
        env.sharedContainer = defaultContainer();
    }
}

void printJSON(const nlohmann::ordered_json& document) {
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

}  // namespace quillet::hosts
