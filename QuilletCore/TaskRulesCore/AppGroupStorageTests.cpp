/*
 * Checks which directory the app group resolves to, what is logged on the way and that results are
 * cached. Each test sets up its environment and the console capture before the first accessor
 * call, because that call fixes the container and writes the log lines. The last test covers the
 * settings suite.
 */
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"

#include <gtest/gtest.h>
#include <fstream>

#include "Platform/Foundation/Console.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

const std::string kFallbackLine =
    "[AppGroup] Shared container unavailable for group.com.marrowick.quillet; using isolated local storage. "
    "App/Widget sharing is unavailable.";

// Moving the shared container after the first call must not change the answer, and using a real
// container logs nothing.
TEST(AppGroup, SharedContainerIsUsedAsIsAndResolvedOnce) {
    testing::TestEnvironment environment;
    Platform::Console::Capture console;
    EXPECT_EQ(appGroupContainerURL(), environment.container());
    environment.env().sharedContainer = environment.root() / "elsewhere";
    EXPECT_EQ(appGroupContainerURL(), environment.container()) << "later changes are not noticed";
    EXPECT_TRUE(console.lines().empty());
}

TEST(AppGroup, MissingContainerFallsBackUnderApplicationSupport) {
    testing::TestEnvironment environment;
    environment.removeSharedContainer();
    Platform::Console::Capture console;
    auto expected = environment.root() / "support" / "UnavailableAppGroup" / "group.com.marrowick.quillet";
    EXPECT_EQ(appGroupContainerURL(), expected);
    // The repeated call must come from the cache: a second resolution would add another fallback
    // line to the console.
    EXPECT_EQ(appGroupContainerURL(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(console.lines(), std::vector<std::string>{kFallbackLine});
}

TEST(AppGroup, WithoutApplicationSupportTheTemporaryDirectoryIsTheBase) {
    testing::TestEnvironment environment;
    environment.removeSharedContainer();
    environment.env().applicationSupportDirectories.clear();
    Platform::Console::Capture console;
    EXPECT_EQ(appGroupContainerURL(),
              environment.root() / "tmp" / "UnavailableAppGroup" / "group.com.marrowick.quillet");
}

TEST(AppGroup, UncreatableFallbackStillGivesTheURLAfterTwoLines) {
    testing::TestEnvironment environment;
    environment.removeSharedContainer();
    // A file where the base directory should be makes the directory impossible to create.
    auto blocked = environment.root() / "blocked";
    environment.env().applicationSupportDirectories = {blocked};
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // directory is attempted.
    std::ofstream(blocked) << "not a directory";
    Platform::Console::Capture console;
    EXPECT_EQ(appGroupContainerURL(), blocked / "UnavailableAppGroup" / "group.com.marrowick.quillet");
    auto lines = console.lines();
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the error's own text open.
    EXPECT_EQ(lines[0].rfind("[AppGroup] Failed to create local fallback directory: ", 0), 0u);
    EXPECT_EQ(lines[1], kFallbackLine);
}

TEST(AppGroup, SettingsSuiteIsOneSharedObjectInTheContainer) {
    testing::TestEnvironment environment;
    // Comparing addresses shows that both calls return the same object, not two equal suites.
    EXPECT_EQ(&appGroupDefaults(), &appGroupDefaults());
    EXPECT_EQ(appGroupDefaults().path(),
              environment.container() / "Library" / "Preferences" / "group.com.marrowick.quillet.plist");
}

}  // namespace
}  // namespace quillet
