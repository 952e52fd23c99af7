/*
 * Checks the merging of preferred skins, the built-in skin records and the localised display
 * names. Each test creates its own TestEnvironment before touching settings or texts. The merging
 * and record tests run tables of cases, while scene skins and names are checked one value at a
 * time.
 */
#include "QuilletIntents/BackgroundRecords.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Ids = std::vector<std::string>;

// The cases share one settings key, so each must set or remove the value before reading it, or it
// would see what the previous case stored.
TEST(PreferredSkinIDs, StoredTextFollowsTheDefaultsEachIdOnce) {
    testing::TestEnvironment environment;
    const Ids defaults = {"white", "sunflower", "blue", "Galaxy"};
    struct Case {
        std::optional<Platform::PropertyValue> stored;
        Ids expected;
    };
    // In the first stored text blue and Galaxy are already defaults, so only mint is added, at the
    // end. The next one shows that tabs, line breaks and the wide space U+3000 are trimmed, and
    // that a repeated mint keeps its first place. A number or an array is not text and gives the
    // defaults.
    const Case cases[] = {
        {std::nullopt, defaults},
        {Platform::PropertyValue(" blue,  ,Galaxy ,blue,mint"), {"white", "sunflower", "blue", "Galaxy", "mint"}},
        {Platform::PropertyValue("\tmint\n,\u3000sky , mint,"),
         {"white", "sunflower", "blue", "Galaxy", "mint", "sky"}},
        {Platform::PropertyValue(" , ,\n"), defaults},
        {Platform::PropertyValue(""), defaults},
        {Platform::PropertyValue(int64_t{42}), defaults},
        {Platform::PropertyValue(Platform::PropertyValue::Array{Platform::PropertyValue("mint")}), defaults},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            // Asserted, not just expected, because a failed store would make the comparison below
            // meaningless.
            ASSERT_TRUE(appGroupDefaults().set("33002_App", *c.stored));
        } else {
            appGroupDefaults().remove("33002_App");
        }
        EXPECT_EQ(preferredSkinIDs("33002_App", defaults), c.expected);
    }
    EXPECT_EQ(preferredSkinIDs("11001_App", {"a", "b"}), (Ids{"a", "b"})) << "another widget's key is not read";
}

// Covers both spellings of the dark skin, the plain colours, the two coloured cover skins and ids
// with no fixed record.
TEST(BuiltInBackgroundRecord, FixedRecordsAndTheCoverSkinDefault) {
    testing::TestEnvironment environment;
    using M = ZVWidgetBackgroundModel;
    // Builds the record for plain and cover skins alone. The background image name depends on the
    // theme type, while the cover name follows from the id in both kinds.
    auto expected = [](std::string x, int64_t themeType, std::optional<std::string> primary,
                       std::optional<std::string> text, std::optional<std::string> background, bool light) {
        return M{.skinID = x,
                 .chPrimary = std::move(primary),
                 .chText = std::move(text),
                 .widgetBgColor = std::move(background),
                 .widgetThemeBgImage = themeType == 0 ? "" : "widget_" + x + "_currentWidgetId_bgimage",
                 .coverImg = "widget_" + x + "_11001_coverimage",
                 .themeType = themeType,
                 .isLight = light};
    };
    const M cases[] = {
        expected("RainyGlow", 4, "#FFFFFF", "#FFFFFF", "#000000", true),
        expected("Galaxy", 4, "#FFF0A4", "#FFFFFF", "#000000", false),
        expected("blue", 0, "#0091FF", "#031B38", "#F1F4F6", true),
        expected("white", 0, "#0091FF", "#000000", "#FFFFFF", true),
        expected("dark", 0, "#0A84FF", "#FFFFFF", "#000000", false),
        expected("black", 0, "#0A84FF", "#FFFFFF", "#000000", false),
        expected("night_travel", 4, std::nullopt, std::nullopt, std::nullopt, true),
        expected("Dark", 4, std::nullopt, std::nullopt, std::nullopt, true),  // ids are compared exactly
    };
    // Each case is copied because its display name is filled in below.
    for (auto c : cases) {
        auto record = builtInBackgroundRecord(*c.skinID);
        // The name depends on the language and has its own test, so it is taken from the result
        // and cannot fail this comparison.
        c.showName = record.showName;
        EXPECT_EQ(record, c) << *c.skinID;
        EXPECT_EQ(record.chbg, std::nullopt);
    }

    // Scene skins replace the cover and add three size images, which the helper above does not
    // build, so their fields are checked singly. Sunflower uses one stem throughout; pinkScene1
    // shows a cover name that differs from its size stem.
    auto sunflower = builtInBackgroundRecord("sunflower");
    EXPECT_EQ(sunflower.themeType, 3);
    EXPECT_EQ(sunflower.chPrimary, "#079D97");
    EXPECT_EQ(sunflower.chText, "#031B38");
    EXPECT_EQ(sunflower.widgetBgColor, "#DBF2FB");
    EXPECT_EQ(sunflower.widgetThemeBgImage, "widget_sunflower_currentWidgetId_bgimage");
    EXPECT_EQ(sunflower.coverImg, "skin_cover_sunflower");
    EXPECT_EQ(sunflower.widgetBgSmall, "skin_widget_small_sunflower");
    EXPECT_EQ(sunflower.widgetBgLagre, "skin_widget_large_sunflower");
    EXPECT_EQ(sunflower.widgetBgMedium, "skin_widget_medium_sunflower");
    auto pink = builtInBackgroundRecord("pinkScene1");
    EXPECT_EQ(pink.themeType, 3);
    EXPECT_EQ(pink.chPrimary, "#F95C8F");
    EXPECT_EQ(pink.widgetBgColor, "#FFF8FB");
    EXPECT_EQ(pink.coverImg, "skin_cover_sakura");
    EXPECT_EQ(pink.widgetBgLagre, "skin_widget_large_pinkScene1");
}

// The first checks rely on the environment starting in English. The language is switched last, so
// the same id can be looked up again and give the other text, while an untranslated id stays the
// same in both.
TEST(SkinDisplayName, TranslationInTheCurrentLanguageOrTheBareId) {
    testing::TestEnvironment environment;
    EXPECT_EQ(skinDisplayName("pinkScene1"), "Sakura");
    EXPECT_EQ(builtInBackgroundRecord("night_travel").showName, "Night Travel");
    EXPECT_EQ(skinDisplayName("mint"), "mint") << "no translation";
    EXPECT_EQ(builtInBackgroundRecord("mint").showName, "mint");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(skinDisplayName("pinkScene1"), "樱花");
    EXPECT_EQ(skinDisplayName("mint"), "mint");
}

}  // namespace
}  // namespace quillet
