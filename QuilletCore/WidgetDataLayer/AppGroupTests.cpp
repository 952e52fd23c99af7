/*
 * Takes one language sync through its cases in a single environment, where each step stores a new
 * value over the previous one and syncs again.
 */
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

TEST(AppGroup, LanguageSyncAppliesOnlyAPresentDifferentLanguage) {
    testing::TestEnvironment environment;
    // The starting language is fixed, so a language that is still "en" after a sync shows that
    // nothing was applied.
    Platform::Localization::setCurrentLanguage("en");
    syncAppLanguageFromAppGroup();
    EXPECT_EQ(Platform::Localization::currentLanguage(), "en") << "absent key";

    appGroupDefaults().set("CurrentAppLanguageKey", Platform::PropertyValue(""));
    syncAppLanguageFromAppGroup();
    EXPECT_EQ(Platform::Localization::currentLanguage(), "en") << "empty key";

    // A number under the key is expected to count as no language at all.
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
