/*
 * Checks the special style lookup, then the icon names and colours derived from it, against
 * literal expected values. The row helper makes a default row that differs only in its skin id, so
 * each result depends on that id and the arguments passed beside it. The style table itself is the
 * real one, which means a change to a checked table value has to be matched here.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

namespace quillet {
namespace {

ZVWidgetStyleModel row(std::optional<std::string> skinId) {
    ZVWidgetStyleModel r;
    r.skinId = std::move(skinId);
    return r;
}

TEST(SpecialSkinStyle, OnlyTheSevenSkinsExactlySpelledHaveOne) {
    for (const char* skin :
         {"DestressCube", "TextureGrid", "BlackButtons", "ChillTime", "FluffyList", "Blush", "RainyGlow"}) {
        EXPECT_TRUE(specialStyleForSkin(row(skin))) << skin;
    }
    // Absent, empty, wrong case, leading space and unknown name: the lookup neither trims nor
    // folds case, and both derived functions must pass the none on.
    for (const std::optional<std::string>& skin :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("destresscube"),
          std::optional<std::string>(" Blush"), std::optional<std::string>("sunflower")}) {
        EXPECT_FALSE(specialStyleForSkin(row(skin))) << skin.value_or("(absent)");
        EXPECT_FALSE(specialStyleUndoneIconName(row(skin), 0));
        EXPECT_FALSE(specialStyleColor(row(skin), SpecialStyleElement::title, false));
    }
}

TEST(SpecialSkinStyle, TableValuesThatDifferBetweenSkins) {
    auto rainy = *specialStyleForSkin(row("RainyGlow"));
    EXPECT_EQ(rainy.checkboxIconSize, 16);
    EXPECT_EQ(rainy.checkboxTextSpacing, 12);
    // An empty optional does not equal 0.0, so this tells an offset of zero from no offset at all,
    // which the next line expects for Blush.
    EXPECT_EQ(rainy.checkboxTextOffsetX, 0.0);  // present, unlike the other skins
    EXPECT_FALSE(specialStyleForSkin(row("Blush"))->checkboxTextOffsetX);
    EXPECT_EQ(specialStyleForSkin(row("DestressCube"))->largeCellWidth, 25);
    EXPECT_EQ(specialStyleForSkin(row("DestressCube"))->largeCellXIOS17, -6);
    EXPECT_EQ(specialStyleForSkin(row("ChillTime"))->mediumCellXIOS17, -15);
    EXPECT_EQ(specialStyleForSkin(row("FluffyList"))->mediumCellXIOS17, -10);
    EXPECT_FALSE(specialStyleForSkin(row("BlackButtons"))->dateOffsetX);
    EXPECT_EQ(specialStyleForSkin(row("TextureGrid"))->dateOffsetX, 12);
    EXPECT_FALSE(specialStyleForSkin(row("TextureGrid"))->checkboxIconSize);
}

TEST(SpecialSkinStyle, UndoneIcons) {
    std::vector<std::string> black;
    // Four indexes for three icons: index 3 gives 3 % 3 = 0 and wraps to the first name.
    for (int i = 0; i < 4; ++i) black.push_back(*specialStyleUndoneIconName(row("BlackButtons"), i));
    EXPECT_EQ(black, (std::vector<std::string>{"BlackButtonswidgetundone_1", "BlackButtonswidgetundone_2",
                                               "BlackButtonswidgetundone_3", "BlackButtonswidgetundone_1"}));
    // Outside BlackButtons the index plays no part in the name, so 5 adds no number to it.
    EXPECT_EQ(specialStyleUndoneIconName(row("ChillTime"), 5), "ChillTimewidgetundone");
    EXPECT_EQ(specialStyleUndoneIconName(row("DestressCube"), 0), "DestressCubewidgetundone");
    EXPECT_TRUE(specialStyleUndoneIconName(row("BlackButtons"), -1));
}

TEST(SpecialSkinStyle, ElementColours) {
    struct Case {
        const char* skin;
        SpecialStyleElement element;
        bool isLarge;
        const char* hex;
        double alpha;
    };
    // The Blush pair shows the large size changing the colour while the opacity stays 0.38; the
    // ChillTime pair shows the reverse, 0.87 against 1.0 on the same colour.
    const std::vector<Case> cases = {
        {"Blush", SpecialStyleElement::completedText, true, "#121212", 0.38},
        {"Blush", SpecialStyleElement::completedText, false, "#20130C", 0.38},
        {"RainyGlow", SpecialStyleElement::title, false, "#FFFFFF", 0.92},
        {"TextureGrid", SpecialStyleElement::empty, false, "#031B38", 0.48},
        {"TextureGrid", SpecialStyleElement::number, true, "#06839C", 0.48},
        {"ChillTime", SpecialStyleElement::cellText, false, "#121212", 0.87},
        {"ChillTime", SpecialStyleElement::cellText, true, "#121212", 1.0},
        {"DestressCube", SpecialStyleElement::completedText, true, "#031B38", 0.38},
        {"DestressCube", SpecialStyleElement::detail, false, "#031B38", 0.92},
        {"BlackButtons", SpecialStyleElement::addTaskButton, true, "#FFFFFF", 1.0},
    };
    for (const auto& c : cases) {
        auto colour = specialStyleColor(row(c.skin), c.element, c.isLarge);
        // Leaves the test on a missing colour, before the next line dereferences it.
        ASSERT_TRUE(colour) << c.skin;
        EXPECT_EQ(*colour, UIColor(c.hex).withAlpha(c.alpha)) << c.skin << " " << static_cast<int>(c.element);
    }
}

}  // namespace
}  // namespace quillet
