#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"

namespace quillet::Platform {

struct SystemVersion {
    int major = 17;
    int minor = 0;

    bool isAtLeast(int maj, int min = 0) const { return major > maj || (major == maj && minor >= min); }
    // Parses "X" or "X.Y"; none for anything else.
    static std::optional<SystemVersion> parse(const std::string& text);
    std::string text() const { return std::to_string(major) + "." + std::to_string(minor); }
};

enum class DeviceIdiom { phone, pad };

// Everything the programs would read from the device: the hosts fill it from their options and
// tests set it directly, so every rule with "now" or "the current calendar" is reproducible.
struct Environment {
    std::optional<Date> fixedNow;  // none: the system clock
    std::string timeZone = "UTC";  // IANA zone of the device
    std::string locale = "en_US";  // device locale identifier
    SystemVersion systemVersion;
    DeviceIdiom idiom = DeviceIdiom::phone;
    std::string deviceName = "iPhone 15 Pro";
    double screenWidth = 393;
    double screenScale = 3;
    bool isiOSAppOnMac = false;
    bool isExtension = true;
    // The app group's shared container as the system gives it; none when the process has no access.
    std::optional<std::filesystem::path> sharedContainer;
    // The process's own home (its own settings suites live under Library/Preferences there).
    std::filesystem::path homeDirectory;
    // User-domain Application Support directories, first entry preferred.
    std::vector<std::filesystem::path> applicationSupportDirectories;
    std::filesystem::path temporaryDirectory;
    // The programs' own resources: localisation tables, assets, quotes. $QUILLET_RESOURCES when set, else the
    // resources/ of the bundled data directory.
    std::filesystem::path resourceDirectory;
    // The bundled sample container (samples/container of the bundled data directory), which a host copies when
    // no container is named. Never written.
    std::filesystem::path sampleContainer;

    Date now() const;

    // The process-wide environment. Set it up before the programs' code runs.
    static Environment& current();
    // Defaults read from the real machine (home, XDG data directory, temporary directory, resources).
    static Environment machineDefaults();
    // The programs' data beside their executable: <the executable's directory>/../share/quillet, holding
    // resources/ and samples/ (an installed prefix has the programs in bin/; the build tree keeps them in Hosts/
    // and the data in share/quillet beside it). Empty when the executable's path cannot be read.
    static std::filesystem::path bundledDataDirectory();
};

}  // namespace quillet::Platform
