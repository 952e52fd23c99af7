#include "QuilletCore/WidgetDataLayer/AppGroup.h"

#include <gtest/gtest.h>
#include <fstream>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

const std::string kFallbackLine =
    "[AppGroup] Shared container unavailable for group.com.marrowick.quillet; using isolated local storage. "
    "App/Widget sharing is unavailable.";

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
    std::ofstream(blocked) << "not a directory";
    Platform::Console::Capture console;
    EXPECT_EQ(appGroupContainerURL(), blocked / "UnavailableAppGroup" / "group.com.marrowick.quillet");
    auto lines = console.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[AppGroup] Failed to create local fallback directory: ", 0), 0u);
    EXPECT_EQ(lines[1], kFallbackLine);
}

TEST(AppGroup, SettingsSuiteIsOneSharedObjectInTheContainer) {
    testing::TestEnvironment environment;
    EXPECT_EQ(&appGroupDefaults(), &appGroupDefaults());
    EXPECT_EQ(appGroupDefaults().path(),
              environment.container() / "Library" / "Preferences" / "group.com.marrowick.quillet.plist");
}

TEST(AppGroup, LanguageSyncAppliesOnlyAPresentDifferentLanguage) {
    testing::TestEnvironment environment;
    Platform::Localization::setCurrentLanguage("en");
    syncAppLanguageFromAppGroup();
    EXPECT_EQ(Platform::Localization::currentLanguage(), "en") << "absent key";

    appGroupDefaults().set("CurrentAppLanguageKey", Platform::PropertyValue(""));
    syncAppLanguageFromAppGroup();
    EXPECT_EQ(Platform::Localization::currentLanguage(), "en") << "empty key";

    appGroupDefaults().set("CurrentAppLanguageKey", Platform::PropertyValue(int64_t{7}));
    syncAppLanguageFromAppGroup();
    EXPECT_EQ(Platform::Localization::currentLanguage(), "en") << "not a text";

    appGroupDefaults().set("CurrentAppLanguageKey", Platform::PropertyValue("zh-Hans"));
    syncAppLanguageFromAppGroup();
    EXPECT_EQ(Platform::Localization::currentLanguage(), "zh-Hans");
    EXPECT_EQ(Platform::Localization::localizedString("Home_Today"), "今天");
}

}  // namespace
}  // namespace quillet
