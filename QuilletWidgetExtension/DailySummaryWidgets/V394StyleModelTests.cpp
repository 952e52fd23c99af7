/*
 * Covers both sources of a style row: none stored, where the values come from the widget ID and
 * the "white" skin, and rows written to the test store, where stored values mix with skin
 * defaults. The stored rows are chosen so that each takes a different path through the skin and
 * colour rules.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394StyleModel.h"

#include <gtest/gtest.h>

#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"

namespace quillet {
namespace {

// The rows the summary widgets get without a stored row.
TEST(V394StyleModel, DefaultsWithoutAStoredRow) {
    // The columns hold what differs between the widgets; the skin, lightness, image and background
    // are the same for all and are checked as literals in the loop.
    struct Case {
        const char* widgetID;
        int64_t sizeType;
        int64_t categoryId;
        bool showCompleted;
        const char* text;
        const char* primary;
    };
    const Case cases[] = {
        {"22002", 2, 2, true, "#152033", "#1479FF"},
        {"42003", 2, 4, false, "#031B38", "#0091FF"},
        {"42004", 2, 4, false, "#152033", "#1479FF"},
        {"11004", 1, 1, false, "#152033", "#1479FF"},
    };
    for (const auto& c : cases) {
        // A new environment for each case, with no style row written to it.
        testing::TestEnvironment test;
        auto row = v394StyleModel(c.widgetID);
        EXPECT_EQ(row->widgetid, c.widgetID);
        EXPECT_EQ(row->widgeSizeType, c.sizeType) << c.widgetID;
        EXPECT_EQ(row->widgetCategoryId, c.categoryId) << c.widgetID;
        EXPECT_EQ(row->showCompletedTask, c.showCompleted) << c.widgetID;
        EXPECT_EQ(row->skinId, "white");
        EXPECT_TRUE(row->isLight);
        EXPECT_FALSE(row->widgetThemeBgImage);
        EXPECT_EQ(row->widgetBgColor, "#FFFFFF");
        EXPECT_EQ(row->chText, c.text) << c.widgetID;
        EXPECT_EQ(row->chPrimary, c.primary) << c.widgetID;
    }
}

TEST(V394StyleModel, StoredRowsKeepTheirOwnAndGetTheSkinsDefaults) {
    testing::TestEnvironment test;
    // Padded skin name, contradicting lightness, an unwanted image and a blank background: the
    // solid skin has to correct them all.
    ZVWidgetStyleModel dark;
    dark.widgetid = "42004";
    dark.skinId = "  dark ";
    dark.isLight = true;
    dark.widgetThemeBgImage = "leftover";
    dark.widgetBgColor = " ";
    // A skin that is not a solid colour keeps its image, and isLight = false leads to the dark
    // fallback colours.
    ZVWidgetStyleModel scene;
    scene.widgetid = "42003";
    scene.skinId = "sunflower";
    scene.isLight = false;
    scene.widgetThemeBgImage = "skin_widget_medium_sunflower";
    scene.chPrimary = "  #112233 ";
    // Stores false explicitly, the opposite of what "22002" gets without a row.
    ZVWidgetStyleModel week;
    week.widgetid = "22002";
    week.skinId = "blue";
    week.showCompletedTask = false;
    testing::writeStyleRows(test, {dark, scene, week});

    auto row = v394StyleModel("42004");
    EXPECT_EQ(row->skinId, "dark");
    EXPECT_FALSE(row->isLight);
    EXPECT_FALSE(row->widgetThemeBgImage);
    EXPECT_EQ(row->widgetBgColor, "#000000");
    EXPECT_EQ(row->chText, "#FFFFFF");
    EXPECT_EQ(row->chPrimary, "#0A84FF");

    row = v394StyleModel("42003");
    EXPECT_EQ(row->widgetThemeBgImage, "skin_widget_medium_sunflower");
    EXPECT_EQ(row->widgetBgColor, "#111318");
    // The chart's own text colour applies to light skins only, so "42003" gets white text here.
    EXPECT_EQ(row->chText, "#FFFFFF");
    EXPECT_EQ(row->chPrimary, "  #112233 ") << "a colour that is not blank stays as stored";

    row = v394StyleModel("22002");
    EXPECT_FALSE(row->showCompletedTask) << "only a missing row shows completed tasks";
    // The background belongs to "blue", while the text colour is the one shared by the light
    // skins.
    EXPECT_EQ(row->widgetBgColor, "#F1F4F6");
    EXPECT_EQ(row->chText, "#152033");
}

}  // namespace
}  // namespace quillet
