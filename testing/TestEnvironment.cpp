/*
 * Swaps the process-wide platform environment for fixed test values and puts the saved copy back
 * on destruction. Layers that cache something derived from it register a reset, and these run
 * after each swap so that stale state is dropped. Since the environment is shared, nested
 * instances must be destroyed in reverse order of creation.
 */
#include "testing/TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "SourcePaths.h"

namespace quillet::testing {

namespace {

// A function-local static is built on first use, so registration from another file's static
// initialiser works whatever the initialisation order.
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> registered;
    return registered;
}

void resetLayers() {
    for (auto* reset : resets()) reset();
}

}  // namespace

void TestEnvironment::addReset(void (*reset)()) {
    resets().push_back(reset);
}

TestEnvironment::TestEnvironment() : saved_(Platform::Environment::current()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillet-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real directory name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const char* dir : {"container", "home", "support", "tmp"}) std::filesystem::create_directories(root_ / dir);

    auto& e = env();
    e.fixedNow = Platform::Date{1773568800};  // 2026-03-15 10:00:00 UTC
    e.timeZone = "UTC";
    e.locale = "en_US";
    e.systemVersion = {17, 0};
    e.idiom = Platform::DeviceIdiom::phone;
    e.isiOSAppOnMac = false;
    e.isExtension = true;
    e.sharedContainer = container();
    e.homeDirectory = root_ / "home";
    e.applicationSupportDirectories = {root_ / "support"};
    e.temporaryDirectory = root_ / "tmp";
    e.resourceDirectory = QUILLET_SOURCE_RESOURCES;
    e.sampleContainer = QUILLET_SAMPLE_CONTAINER;
    Platform::Localization::setCurrentLanguage("en");
    resetLayers();
}

TestEnvironment::~TestEnvironment() {
    Platform::Environment::current() = saved_;
    // Runs after the restore, so a reset that reads the environment sees the saved one.
    resetLayers();
    std::error_code ec;
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
}

void TestEnvironment::writeFile(const std::string& relativePath, const std::string& bytes) const {
    auto path = container() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The directory stays on disk and container() still names it.
void TestEnvironment::removeSharedContainer() {
    env().sharedContainer.reset();
    resetLayers();
}

void TestEnvironment::setNow(const std::string& localDateTime) {
    // Set the zone first: in UTC "2026-03-15 10:00:00" gives 1773568800, and a later zone change
    // leaves that instant as it is.
    auto date = Platform::DateFormat::parse(localDateTime, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", env().timeZone);
    if (!date) throw std::invalid_argument("bad test date: " + localDateTime);
    env().fixedNow = *date;
}

}  // namespace quillet::testing
