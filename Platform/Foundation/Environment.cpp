/*
 * Supplies default paths from environment variables and the executable's location, reads the clock
 * unless a time is fixed, and parses system versions. The process-wide instance is filled from the
 * machine defaults on first use and handed out by reference, so a change made through it is seen
 * by later callers.
 */
#include "Platform/Foundation/Environment.h"

#include <chrono>
#include <cstdlib>
#include <regex>

namespace quillet::Platform {

std::optional<SystemVersion> SystemVersion::parse(const std::string& text) {
    // A third part is accepted but dropped: "17.4.1" gives 17 and 4, "17" gives 17 and 0, and
    // "17." gives none. Three digits at most keep stoi within range.
    static const std::regex pattern(R"(^(\d{1,3})(?:\.(\d{1,3}))?(?:\.\d{1,3})?$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return std::nullopt;
    SystemVersion v;
    v.major = std::stoi(m[1].str());
    v.minor = m[2].matched ? std::stoi(m[2].str()) : 0;
    return v;
}

Date Environment::now() const {
    if (fixedNow) return *fixedNow;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date{std::chrono::duration<double>(since).count()};
}

Environment& Environment::current() {
    static Environment env = machineDefaults();
    return env;
}

Environment Environment::machineDefaults() {
    Environment env;
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset, here and for the two read below.
    env.homeDirectory = home && *home ? home : "/tmp";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    env.applicationSupportDirectories = {xdg && *xdg ? std::filesystem::path(xdg)
                                                     : env.homeDirectory / ".local" / "share"};
    std::error_code ec;
    env.temporaryDirectory = std::filesystem::temp_directory_path(ec);
    if (ec) env.temporaryDirectory = "/tmp";
    const char* resources = std::getenv("QUILLET_RESOURCES");
    const auto data = bundledDataDirectory();
    if (resources && *resources) {
        env.resourceDirectory = resources;
    } else if (!data.empty()) {
        env.resourceDirectory = data / "resources";
    }
    if (!data.empty()) env.sampleContainer = data / "samples" / "container";
    return env;
}

std::filesystem::path Environment::bundledDataDirectory() {
    std::error_code ec;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || executable.empty()) return {};
    // For an executable at /opt/q/bin/app this gives /opt/q/share/quillet. Whether the directory
    // exists is not checked.
    return executable.parent_path().parent_path() / "share" / "quillet";
}

}  // namespace quillet::Platform
