/*
 * Checks the colour swatches by decoding the returned PNG and reading its centre pixel and width,
 * and checks which records share a cache entry. Both tests empty the memory cache first, because
 * the second one counts its entries.
 */
#include "QuilletIntents/OptionColorSwatch.h"

#include <gtest/gtest.h>

#include "QuilletIntents/PreviewTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using M = ZVWidgetBackgroundModel;

struct Swatch {
    uint32_t centre = 0;
    int side = 0;
};

// Requires an image made of data, not one that carries a name. On failure the zeros returned match
// none of the expected colours or widths, so the comparison fails as well.
Swatch swatchOf(const M& record, const std::string& skinID) {
    auto image = colorSwatchImage(record, skinID);
    EXPECT_TRUE(image && !image->name);
    if (!image) return {};
    auto bitmap = Platform::UI::Bitmap::fromPNG(image->pngData);
    EXPECT_TRUE(bitmap);
    return {testing::centrePixel(image->pngData).value_or(0), bitmap ? bitmap->width() : 0};
}

TEST(OptionColorSwatch, ColoursOfTheRecordAndOfWhiteAndDark) {
    testing::TestEnvironment environment;
    testing::forgetPreviewsInMemory();
    struct Case {
        const char* what;
        M record;
        std::string skinID;
        uint32_t centre;
        int side;
    };
    // Plain squares are 90 pixels wide, 30 points at 3 pixels each. The outlined white one is 99,
    // so the outline adds 9 pixels to the width instead of covering the square.
    const Case cases[] = {
        {"chPrimary", M{.chPrimary = "#2BB8A0"}, "mint", 0xFF2BB8A0, 90},
        {"no chPrimary is white", M{.widgetBgColor = "#000000"}, "mint2", 0xFFFFFFFF, 90},
        {"empty chPrimary is white", M{.chPrimary = ""}, "mint3", 0xFFFFFFFF, 90},
        {"dark is black whatever chPrimary says", M{.chPrimary = "#FF0000"}, "dark", 0xFF000000, 90},
        {"white is white with an outline", M{.chPrimary = "#FF0000"}, "white", 0xFFFFFFFF, 99},
    };
    for (const auto& c : cases) {
        auto swatch = swatchOf(c.record, c.skinID);
        EXPECT_EQ(swatch.centre, c.centre) << c.what;
        EXPECT_EQ(swatch.side, c.side) << c.what;
    }
}

TEST(OptionColorSwatch, SameIdAndColoursShareOneMemoryEntryAndNothingGoesToDisk) {
    testing::TestEnvironment environment;
    testing::forgetPreviewsInMemory();
    auto& cache = previewMemoryCache();
    // The records differ only in showName, which is not part of the key: both give
    // color|blue|#0091FF|#F1F4F6.
    auto first = colorSwatchImage(M{.chPrimary = "#0091FF", .widgetBgColor = "#F1F4F6", .showName = "A"}, "blue");
    auto second = colorSwatchImage(M{.chPrimary = "#0091FF", .widgetBgColor = "#F1F4F6", .showName = "B"}, "blue");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.totalCost(), first->pngData.size());
    // The square is drawn from chPrimary alone, so this picture looks the same as before. The key
    // also holds widgetBgColor, now #000000, and that is enough for a second entry.
    colorSwatchImage(M{.chPrimary = "#0091FF", .widgetBgColor = "#000000"}, "blue");
    EXPECT_EQ(cache.count(), 2u) << "another background colour is another key";
    EXPECT_FALSE(std::filesystem::exists(environment.container() / "Resource/IntentBackgroundPreviewCache"));
}

}  // namespace
}  // namespace quillet
