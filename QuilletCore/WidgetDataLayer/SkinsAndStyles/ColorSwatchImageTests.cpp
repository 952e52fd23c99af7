/*
 * Draws swatches at a chosen screen scale and samples single pixels to tell painted from
 * transparent areas, then checks the sizes that give no image. The scale is set in a
 * TestEnvironment before the call, as the function reads it from the current environment.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ColorSwatchImage.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kRed = 0xFFFF0000;

TEST(ColorSwatchImage, RoundedSwatchLeavesTheCornersTransparent) {
    testing::TestEnvironment environment;
    environment.env().screenScale = 3;
    auto image = colorSwatchImage({1, 0, 0, 1}, {30, 30}, 6);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Platform::UI::Size{30, 30}));
    EXPECT_EQ(image->scale(), 3);
    const auto& bitmap = *image->bitmap();
    ASSERT_EQ(bitmap.width(), 90);
    // A radius of 6 points is 18 pixels here; the centre of pixel (0, 0) is about 24.7 pixels from
    // the arc's centre at (18, 18), so it stays unpainted.
    EXPECT_EQ(bitmap.argbAt(0, 0), kTransparent);
    EXPECT_EQ(bitmap.argbAt(89, 89), kTransparent);
    EXPECT_EQ(bitmap.argbAt(45, 45), kRed);
    EXPECT_EQ(bitmap.argbAt(45, 0), kRed);  // the straight edges are not rounded
}

TEST(ColorSwatchImage, SquareSwatchWithoutRadius) {
    testing::TestEnvironment environment;
    environment.env().screenScale = 2;
    // A negative radius takes the same path as zero: no clip, so even the corner pixels are
    // painted.
    for (double radius : {0.0, -4.0}) {
        auto image = colorSwatchImage({1, 0, 0, 1}, {30, 30}, radius);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bitmap()->argbAt(0, 0), kRed) << radius;
        EXPECT_EQ(image->bitmap()->argbAt(59, 59), kRed) << radius;
    }
}

TEST(ColorSwatchImage, NoImageForAnEmptyOrHugeSize) {
    testing::TestEnvironment environment;
    for (Platform::UI::Size size : {Platform::UI::Size{0, 30}, {30, 0}, {-5, 30}, {1e9, 30}}) {
        EXPECT_FALSE(colorSwatchImage({1, 0, 0, 1}, size, 6)) << size.width << "x" << size.height;
    }
}

}  // namespace
}  // namespace quillet
