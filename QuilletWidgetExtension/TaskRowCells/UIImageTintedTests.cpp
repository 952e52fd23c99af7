/*
 * Checks tinting by painting small squares with cairo, tinting them at a set screen scale and
 * reading single pixels of the result. The pixels are picked on either side of an edge, so both
 * the kept and the cleared part are seen.
 */
#include "QuilletWidgetExtension/TaskRowCells/UIImageTinted.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

// An opaque red square of the pixel size with a transparent left half when `halfClear`, at the scale.
UI::Image square(int pixels, double scale, bool halfClear = false, double alpha = 1) {
    auto bitmap = UI::Bitmap::create(pixels, pixels);
    cairo_t* cr = cairo_create(bitmap->surface());
    cairo_set_source_rgba(cr, 1, 0, 0, alpha);
    // With halfClear and 32 pixels the rectangle starts at 16 and runs past the right edge, where
    // the bitmap cuts it off.
    cairo_rectangle(cr, halfClear ? pixels / 2.0 : 0, 0, pixels, pixels);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(bitmap->surface());
    return UI::Image::fromBitmap(*bitmap, scale, "widgetdone");
}

TEST(UIImageTinted, PaintsTheShapeInTheColour) {
    testing::TestEnvironment test;
    test.env().screenScale = 2;
    auto result = tinted(square(32, 2, true), UI::Color{0, 0, 1, 1});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size(), (UI::Size{16, 16}));
    EXPECT_EQ(result->scale(), 2);
    EXPECT_EQ(result->name(), "widgetdone");
    // Column 3 lies in the clear half and stays empty; column 28 was red and must now be pure
    // opaque blue.
    EXPECT_EQ(result->bitmap()->argbAt(3, 10), 0u);
    EXPECT_EQ(result->bitmap()->argbAt(28, 10), 0xFF0000FFu);
}

TEST(UIImageTinted, KeepsTheImagesAlphaAndTheTintsAlpha) {
    testing::TestEnvironment test;
    test.env().screenScale = 1;
    auto half = tinted(square(10, 1, false, 0.5), UI::Color::white());
    // The shift leaves only the alpha byte: 0.5 × 255 is 127.5, so either rounding passes. For the
    // faint tint below, 0.2 × 255 is 51.
    EXPECT_NEAR(half->bitmap()->argbAt(5, 5) >> 24, 128, 1);
    auto faint = tinted(square(10, 1), UI::Color{1, 1, 1, 0.2});
    EXPECT_NEAR(faint->bitmap()->argbAt(5, 5) >> 24, 51, 1);
}

TEST(UIImageTinted, FillsOnlyWholePoints) {
    testing::TestEnvironment test;
    test.env().screenScale = 2;
    // Only 14 whole points are filled, which is 28 pixels at scale 2: index 27 is the last painted
    // one and 28 stays clear.
    auto result = tinted(square(29, 2), UI::Color::white());  // 14.5 points
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelWidth(), 29);
    EXPECT_EQ(result->bitmap()->argbAt(27, 27), 0xFFFFFFFFu);
    EXPECT_EQ(result->bitmap()->argbAt(28, 10), 0u);
    EXPECT_EQ(result->bitmap()->argbAt(10, 28), 0u);
}

TEST(UIImageTinted, AnImageWithoutPixelsGivesNone) {
    testing::TestEnvironment test;
    EXPECT_FALSE(tinted(UI::Image(), UI::Color::white()));
    // An image known only by its name has no bitmap to take a shape from.
    EXPECT_FALSE(tinted(UI::Image::named("widgetdone"), UI::Color::white()));
}

}  // namespace
}  // namespace quillet
