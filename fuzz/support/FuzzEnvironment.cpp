/*
 * Gives the process a private directory tree and a fixed clock, locale and system, so the date and
 * the machine's settings do not sway a run. The root path is empty until setUp fills it, and a
 * filled path is what makes later calls return at once. container() calls setUp itself, so a file
 * can be written before anything else has run.
 */
#include "fuzz/support/FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

namespace quillet::fuzzing {

namespace {

std::filesystem::path& root() {
    static std::filesystem::path path;
    return path;
}

void removeRoot() {
    // With the error code a failed removal is ignored rather than thrown during exit.
    std::error_code ec;
    std::filesystem::remove_all(root(), ec);
}

}  // namespace

void setUp() {
    if (!root().empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "quillet-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("mkdtemp failed");
    root() = pattern;
    // root() built its static path before this registration, so at exit the removal runs before
    // that path is destroyed.
    std::atexit(removeRoot);
    for (const char* dir : {"container", "home", "support", "tmp"}) std::filesystem::create_directories(root() / dir);

    auto& e = Platform::Environment::current();
    // The defaults replace the whole environment, so they must come before the fixed values.
    e = Platform::Environment::machineDefaults();
    e.fixedNow = Platform::Date{1773568800};  // 2026-03-15 10:00:00 UTC
    e.timeZone = "Europe/Berlin";
    e.locale = "en_US";
    e.systemVersion = {17, 0};
    e.isExtension = true;
    e.sharedContainer = root() / "container";
    e.homeDirectory = root() / "home";
    e.applicationSupportDirectories = {root() / "support"};
    e.temporaryDirectory = root() / "tmp";
    Platform::Localization::setCurrentLanguage("en");
    resetAppGroupForTesting();
}

const std::filesystem::path& container() {
    setUp();
    static const std::filesystem::path path = root() / "container";
    return path;
}

void writeContainerFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(container() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

}  // namespace quillet::fuzzing
