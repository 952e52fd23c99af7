/*
 * Checks how makeListWidgetStyleModel merges a stored row with configuration choices. Two helpers
 * build the inputs: a background with small and large images, and a row whose stored values differ
 * from what the background brings, so each expectation shows which side won. The tests cover image
 * selection first, then custom images, the merge with and without a chosen background, intents
 * without list options, and finally that the stored row stays untouched.
 */
#include "QuilletWidgetExtension/WidgetParts/ListWidgetStyle.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// The medium image, the text colour and the custom image stay unset. A test that needs the medium
// or custom image sets it itself, and the missing text colour shows that absent values replace
// stored ones.
DynamicBackgroundType background(const std::string& identifier, const std::optional<std::string>& skinId) {
    DynamicBackgroundType option(identifier, identifier);
    option.setSkinId(skinId);
    option.setWidgetBgSmall(identifier + "_small");
    option.setWidgetBgLagre(identifier + "_large");
    option.setChPrimary("#FF0000");
    option.setIsLight(Platform::Intents::Number(1));
    return option;
}

// The flag is true and the texts are filled in so that a test can tell a kept value from a
// replaced one. The size type is a parameter because it steers the choice of image.
std::shared_ptr<ZVWidgetStyleModel> row(int64_t sizeType) {
    auto stored = std::make_shared<ZVWidgetStyleModel>();
    stored->widgetid = "12001";
    stored->widgeSizeType = sizeType;
    stored->showCompletedTask = true;
    stored->listType = "1";
    stored->selTaskCategoryName = "Work";
    stored->chText = "#00FF00";
    return stored;
}

// No rule flag is set, so the image follows the size class and skin alone.
const ListWidgetStyleRules k12001{.widgetId = "12001"};

// Covers size classes 1 to 3 and each rule flag. The flag cases use "bear" with its medium image
// set, so in size class 2 a result other than "bear_medium" can only come from the flag.
TEST(ListWidgetStyle, BackgroundImageFollowsTheRowsSizeClass) {
    testing::TestEnvironment test;
    auto sky = background("sky", "sky");
    auto bear = background("bear", "bear");
    bear.setWidgetBgMedium("bear_medium");
    struct Case {
        std::shared_ptr<ZVWidgetStyleModel> stored;
        DynamicBackgroundType option;
        ListWidgetStyleRules rules;
        std::optional<std::string> image;
    } cases[] = {
        {nullptr, sky, k12001, "sky_small"},  // the default row is of size class 1
        {row(2), sky, k12001, "sky_large"},   // a medium-image skin without its medium image
        {row(2), bear, k12001, "bear_medium"},
        {row(2), background("blue", "blue"), k12001, "blue_large"},
        {row(3), bear, k12001, "bear_large"},
        {row(2), bear, {.widgetId = "41001", .alwaysSmallImage = true}, "bear_small"},
        {row(2), bear, {.widgetId = "11003", .headerImage = true}, "bear_headerimage"},
        {row(2), bear, {.widgetId = "13001", .noMediumImage = true}, "bear_large"},
        {row(1), bear, {.widgetId = "11002", .noMediumImage = true}, "bear_small"},
    };
    for (const auto& c : cases) {
        auto style = makeListWidgetStyleModel(c.stored, {.dynamicBackground = c.option}, c.rules);
        // The identifier is printed on failure; several cases share "bear", so the expected image
        // name tells them apart.
        EXPECT_EQ(style->widgetThemeBgImage, c.image) << c.option.identifier().value_or("");
    }
}

TEST(ListWidgetStyle, CustomBackgroundNeedsBothPartsAndTakesTheWidgetId) {
    testing::TestEnvironment test;
    auto option = background("sky", "sky");
    // The text currentWidgetId within the name is expected to give way to the id in the rules,
    // here 12001.
    option.setWidgetCustomBgImage("widget_photo_currentWidgetId_bgimage");
    EXPECT_EQ(makeListWidgetStyleModel(nullptr, {.dynamicBackground = option}, k12001)->widgetThemeBgImage,
              "widget_photo_12001_bgimage");
    // The custom name is still set on this option, so the result shows that the header image is
    // applied after it.
    EXPECT_EQ(
        makeListWidgetStyleModel(nullptr, {.dynamicBackground = option}, {.widgetId = "11003", .headerImage = true})
            ->widgetThemeBgImage,
        "sky_headerimage");
    // Without the "_bgimage" ending no custom name results, and the choice falls back to the size
    // class. With no stored row that is class 1, hence the small image.
    option.setWidgetCustomBgImage("widget_photo_currentWidgetId");
    EXPECT_EQ(makeListWidgetStyleModel(nullptr, {.dynamicBackground = option}, k12001)->widgetThemeBgImage,
              "sky_small");
}

// Uses a stored row with its own text colour, completed flag, list and category, so that replaced
// and kept fields can be compared in one merge.
TEST(ListWidgetStyle, ChosenBackgroundReplacesSkinColoursAndFlags) {
    testing::TestEnvironment test;
    // "sky" and "bear" are both medium-image skins, so the medium image set below is picked; the
    // style's skin id still comes from the identifier.
    auto option = background("sky", "bear");  // identifier and skin id differ
    option.setWidgetBgMedium("bear_medium");
    auto style =
        makeListWidgetStyleModel(row(2), {.dynamicBackground = option, .dynamicFontSize = FontSize::large}, k12001);
    EXPECT_EQ(style->skinId, "sky");
    EXPECT_EQ(style->widgetThemeBgImage, "bear_medium") << "the medium test uses the background's skin id";
    EXPECT_EQ(style->chPrimary, "#FF0000");
    EXPECT_EQ(style->chText, std::nullopt) << "an absent colour replaces the row's";
    EXPECT_TRUE(style->isLight);
    EXPECT_FALSE(style->showCompletedTask) << "unset with a background chosen";
    EXPECT_EQ(style->fontSizeType, 2);
    // Neither a list nor a category was chosen, so the last two expectations find the row's own
    // values.
    EXPECT_EQ(style->listType, "1");
    EXPECT_EQ(style->selTaskCategoryName, "Work");
}

TEST(ListWidgetStyle, WithoutBackgroundOnlyTheListOptionsApply) {
    testing::TestEnvironment test;
    // This category is present but has no categoryname, which must not overwrite the stored
    // "Work".
    DynamicCategory noName(std::string("c"), "c");
    auto style = makeListWidgetStyleModel(row(2), {.dynamicCategory = noName}, k12001);
    EXPECT_TRUE(style->showCompletedTask) << "unset keeps the row's";
    EXPECT_EQ(style->fontSizeType, 0);
    EXPECT_EQ(style->selTaskCategoryName, "Work");
    EXPECT_EQ(style->listType, "1");

    DynamicCategory home(std::string("h"), "Home");
    home.setCategoryname("Home");
    style = makeListWidgetStyleModel(row(2),
                                     {.dynamicFontSize = FontSize::small,
                                      .dynamicList = ListType::today,
                                      .dynamicCategory = home,
                                      .dynamicShowCompleted = Platform::Intents::Number(0)},
                                     k12001);
    // A number that is present but 0 switches the stored true off, whereas the unset number above
    // left it on.
    EXPECT_FALSE(style->showCompletedTask);
    EXPECT_EQ(style->selTaskCategoryName, "Home");
    // The row held "1", so "0" shows that the chosen list was applied.
    EXPECT_EQ(style->listType, "0");

    // The option itself is present and only its identifier is missing, so this reaches the second
    // half of the check for a chosen background.
    DynamicBackgroundType unchosen(std::nullopt, "none");
    style = makeListWidgetStyleModel(row(2), {.dynamicBackground = unchosen}, k12001);
    EXPECT_EQ(style->skinId, std::nullopt) << "a background without identifier is no choice";
    EXPECT_EQ(style->chText, "#00FF00");
}

// With hasListOptions false the skin is still applied, but the font size, completed, category and
// list steps are skipped.
TEST(ListWidgetStyle, BackgroundOnlyIntentsKeepTheListOptions) {
    testing::TestEnvironment test;
    auto style = makeListWidgetStyleModel(
        row(1), {.dynamicBackground = background("sky", "sky"), .hasListOptions = false}, {.widgetId = "41001"});
    // With list options on, an unset number beside a chosen background would have made this false.
    EXPECT_TRUE(style->showCompletedTask);
    EXPECT_EQ(style->listType, "1");
    EXPECT_EQ(style->skinId, "sky");
}

TEST(ListWidgetStyle, NeverChangesTheStoredRow) {
    testing::TestEnvironment test;
    auto stored = row(1);
    auto style = makeListWidgetStyleModel(stored, {.dynamicBackground = background("sky", "sky")}, k12001);
    // Compares the pointers: the result must be a separate object, not the stored row handed back.
    EXPECT_NE(style, stored);
    // The merged style takes "sky" as its skin id, so an empty one here shows that the write went
    // to the copy.
    EXPECT_EQ(stored->skinId, std::nullopt);
}

}  // namespace
}  // namespace quillet
