/*
 * Draws a small picture, sends it through PNG encoding and decoding, and compares size and pixels.
 */
#include "Platform/UI/Bitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace quillet::Platform::UI {
namespace {

TEST(Bitmap, PNGRoundTripKeepsSizeColoursAndAlpha) {
    auto bitmap = Bitmap::create(3, 2);
    ASSERT_TRUE(bitmap);
    cairo_t* cr = cairo_create(bitmap->surface());
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 1, 2);
    cairo_fill(cr);
    // Column 1 becomes half-transparent blue, and column 2 is left untouched.
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 1, 0, 1, 2);
    cairo_fill(cr);
    cairo_destroy(cr);

    auto png = bitmap->toPNG();
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto decoded = Bitmap::fromPNG(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->argbAt(0, 1), 0xFFFF0000u);
    EXPECT_EQ(decoded->argbAt(1, 0) >> 24, 0x80u);
    // Blue is stored premultiplied as 0x80; argbAt divides by alpha, (128 * 255 + 64) / 128 = 255,
    // and so returns the full 0xFF.
    EXPECT_EQ(decoded->argbAt(1, 0) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(decoded->argbAt(2, 0), 0u) << "untouched pixels stay transparent";
}

}  // namespace
}  // namespace quillet::Platform::UI
