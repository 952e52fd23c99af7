#include "QuilletIntents/PreviewDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ColorSwatchImage.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::UI::Bitmap;
using Platform::UI::Image;

// An image of four vertical stripes of equal width, in the colours given (0xRRGGBB), at the scale.
Image stripes(int pixelWidth, int pixelHeight, double scale, const std::vector<uint32_t>& colours) {
    auto bitmap = Bitmap::create(pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(bitmap->surface());
    double stripe = static_cast<double>(pixelWidth) / colours.size();
    for (size_t i = 0; i < colours.size(); ++i) {
        uint32_t c = colours[i];
        cairo_set_source_rgb(cr, (c >> 16 & 0xff) / 255.0, (c >> 8 & 0xff) / 255.0, (c & 0xff) / 255.0);
        cairo_rectangle(cr, i * stripe, 0, stripe, pixelHeight);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(bitmap->surface());
    return Image::fromBitmap(std::move(*bitmap), scale);
}

TEST(SquareArtwork, WideImageIsCentredFillingTheSquareInsideRoundedCorners) {
    testing::TestEnvironment environment;  // screen scale 3
    // 60 x 30 points: scaled by 1 and drawn at x = -15, so the middle two stripes fill the square.
    auto art = squareArtwork(stripes(60, 30, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}));
    ASSERT_TRUE(art);
    EXPECT_EQ(art->pixelWidth(), 90);
    EXPECT_EQ(art->pixelHeight(), 90);
    EXPECT_EQ(art->scale(), 3);
    const auto& bitmap = *art->bitmap();
    EXPECT_EQ(bitmap.argbAt(20, 45), 0xFF00FF00u);
    EXPECT_EQ(bitmap.argbAt(70, 45), 0xFF0000FFu);
    EXPECT_EQ(bitmap.argbAt(0, 0), 0u) << "outside the rounded corner";
    EXPECT_EQ(bitmap.argbAt(89, 89), 0u);
    EXPECT_EQ(bitmap.argbAt(45, 0) >> 24, 0xFFu) << "the edge between the corners is filled";

    // A tall image at scale 2 (10 x 40 points) is scaled by 3 and shows its vertical middle.
    auto tall = squareArtwork(stripes(20, 80, 2, {0x112233}));
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->bitmap()->argbAt(45, 45), 0xFF112233u);
    EXPECT_EQ(tall->bitmap()->argbAt(1, 45), 0xFF112233u);
}

TEST(SquareArtwork, ImagesWithoutPixelsGiveNone) {
    testing::TestEnvironment environment;
    EXPECT_FALSE(squareArtwork(Image()));
    EXPECT_FALSE(squareArtwork(Image::named("skin_cover_sunflower")));
}

TEST(OutlinedSwatch, GrowsByHalfTheScaleOnEachSideWithAFaintOutline) {
    testing::TestEnvironment environment;
    auto white = colorSwatchImage(Platform::UI::Color::white(), {30, 30}, 6);
    ASSERT_TRUE(white);
    auto outlined = outlinedSwatch(*white);
    ASSERT_TRUE(outlined);
    // e = 1.5 points: 33 x 33 points at scale 3.
    EXPECT_EQ(outlined->pixelWidth(), 99);
    EXPECT_EQ(outlined->pixelHeight(), 99);
    EXPECT_EQ(outlined->scale(), 3);
    const auto& bitmap = *outlined->bitmap();
    EXPECT_EQ(bitmap.argbAt(49, 49), 0xFFFFFFFFu);
    // The outer half of the stroke (e/2 = 0.75 points wide) stays outside the square: black at alpha 0.2.
    uint32_t edge = bitmap.argbAt(49, 3);
    EXPECT_EQ(edge & 0xFFFFFFu, 0u);
    EXPECT_NEAR(static_cast<int>(edge >> 24), 51, 2);
    EXPECT_EQ(bitmap.argbAt(49, 0), 0u) << "nothing beyond the stroke";
    EXPECT_FALSE(outlinedSwatch(Image()));
}

}  // namespace
}  // namespace quillet
