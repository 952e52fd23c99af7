/*
 * Checks the kind of sample ids and the exact order of the image names built for scene and other
 * skins. ElementsAre compares order and length, so a missing, extra or moved name fails. The names
 * are passed as medium, large, small, while large is listed first for skins outside the
 * medium-first set.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"

namespace quillet {
namespace {

using ::testing::ElementsAre;

TEST(SkinSets, SkinTypes) {
    const std::pair<std::string, int> cases[] = {
        {"blue", 0}, {"dark", 0},  {"white", 1}, {"pink", 1},   {"pinkTexture", 2}, {"green2Texture", 3},
        {"sky", 3},  {"Blue", -1}, {"", -1},     {" blue", -1}, {"blue ", -1},      {"lansehuaduo", -1},
    };
    for (const auto& [skinId, type] : cases) {
        SCOPED_TRACE(skinId);
        EXPECT_EQ(WidgetManager::getSkinType(skinId), type);
    }
    EXPECT_TRUE(WidgetManager::isSceneSkin("green2Texture"));
    EXPECT_FALSE(WidgetManager::isTextureSkin("green2Texture"));
    EXPECT_EQ(sceneSkinIDs.size(), 34u);
    // Generated names are added only for scene skins, so an id in the medium-first set alone would
    // get no more than its configured names reordered.
    for (auto id : mediumFirstSkinIDs) EXPECT_TRUE(WidgetManager::isSceneSkin(id)) << id;
}

TEST(SkinSets, CandidatesOfMediumFirstSceneSkin) {
    // Medium "a" precedes large "b", and the generated pair is swapped in the same way; the small
    // name stays last.
    EXPECT_THAT(skinImageNameCandidates("sky", "a", "b", std::nullopt),
                ElementsAre("a", "b", "skin_widget_medium_sky", "skin_widget_large_sky", "skin_widget_small_sky"));
}

TEST(SkinSets, CandidatesOfSceneSkinWithoutNames) {
    EXPECT_THAT(
        skinImageNameCandidates("sunflower", std::nullopt, std::nullopt, std::nullopt),
        ElementsAre("skin_widget_large_sunflower", "skin_widget_medium_sunflower", "skin_widget_small_sunflower"));
}

TEST(SkinSets, SceneSkinsWithOwnImageNames) {
    EXPECT_THAT(skinImageNameCandidates("autumn", std::nullopt, std::nullopt, std::nullopt),
                ElementsAre("skin_widget_lagre_autumn", "skin_widget_medium_autumn", "skin_widget_small_autumn"));
    EXPECT_THAT(skinImageNameCandidates("orangeScene", std::nullopt, std::nullopt, std::nullopt),
                ElementsAre("skin_widget_large_river", "skin_widget_medium_river", "skin_widget_small_river"));
    EXPECT_THAT(skinImageNameCandidates("green2Texture", std::nullopt, std::nullopt, std::nullopt),
                ElementsAre("skin_widget_large_gree2Texture", "skin_widget_medium_gree2Texture",
                            "skin_widget_small_gree2Texture"));
}

TEST(SkinSets, SceneSkinListsEachNameOnceAtItsFirstPlace) {
    // Large "x" comes first, then the trimmed medium name; the small "x" and the generated medium
    // name are dropped as repeats.
    EXPECT_THAT(
        skinImageNameCandidates("sunflower", " skin_widget_medium_sunflower\n", "x", "x"),
        ElementsAre("x", "skin_widget_medium_sunflower", "skin_widget_large_sunflower", "skin_widget_small_sunflower"));
}

TEST(SkinSets, OtherSkinsKeepConfiguredNamesWithRepeats) {
    EXPECT_THAT(skinImageNameCandidates("blue", " x ", "x", ""), ElementsAre("x", "x"));
    // The id is not trimmed as the names are: with blanks around it "sky" is neither a scene nor
    // medium-first, so large leads and nothing is generated.
    EXPECT_THAT(skinImageNameCandidates(" sky ", "m", "l", "s"), ElementsAre("l", "m", "s"));
    EXPECT_THAT(skinImageNameCandidates("", std::nullopt, "  ", std::nullopt), ElementsAre());
}

}  // namespace
}  // namespace quillet
