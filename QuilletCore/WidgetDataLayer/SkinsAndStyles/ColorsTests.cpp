#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillet {
namespace {

struct HexCase {
    std::optional<std::string> text;
    int red, green, blue;
    double alpha;
};

void expectColor(const Platform::UI::Color& c, int red, int green, int blue, double alpha) {
    EXPECT_DOUBLE_EQ(c.red, red / 255.0);
    EXPECT_DOUBLE_EQ(c.green, green / 255.0);
    EXPECT_DOUBLE_EQ(c.blue, blue / 255.0);
    EXPECT_DOUBLE_EQ(c.alpha, alpha);
}

TEST(UIColor, ReadsHexTexts) {
    const HexCase cases[] = {
        {std::nullopt, 255, 255, 255, 1.0},
        {"", 255, 255, 255, 1.0},
        {"   ", 0, 0, 0, 1.0},  // empty only after trimming: black
        {"#", 0, 0, 0, 1.0},
        {"#FF8800", 0xFF, 0x88, 0x00, 1.0},
        {"FF8800", 0xFF, 0x88, 0x00, 1.0},
        {"ff8800", 0xFF, 0x88, 0x00, 1.0},
        {" \t#ff8800\n ", 0xFF, 0x88, 0x00, 1.0},
        {"\u00A0#FF8800\u3000", 0xFF, 0x88, 0x00, 1.0},  // Unicode blanks are trimmed too
        {"#80FF0000", 0xFF, 0x00, 0x00, 128 / 255.0},
        {"#FFF", 0x00, 0x0F, 0xFF, 1.0},      // short forms are not expanded
        {"##FF8800", 0, 0, 0, 1.0},           // only one "#" is dropped
        {"12345XYZ", 0x01, 0x23, 0x45, 0.0},  // eight characters: alpha from the number's fourth byte
        {"0XFF8800", 0xFF, 0x88, 0x00, 0.0},
        {"0xff8800", 0xFF, 0x88, 0x00, 0.0},
        {"FF88001", 0xF8, 0x80, 0x01, 1.0},  // digits are taken from the right
        {"#GG0000", 0, 0, 0, 1.0},
        {"# FF8800", 0, 0, 0, 1.0},                 // no blank is skipped inside
        {"FF8800\u00E91", 0xFF, 0x88, 0x00, 0.0},   // eight characters, nine bytes
        {"FF8800\u0301AB", 0xFF, 0x88, 0x00, 0.0},  // 0 + combining accent is one character: eight in all
        {"1122334455667788", 0x66, 0x77, 0x88, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? "\"" + *c.text + "\"" : "absent");
        expectColor(UIColor(c.text), c.red, c.green, c.blue, c.alpha);
    }
}

TEST(UIColor, PaletteColours) {
    expectColor(UIColor::colorShadowColor(), 0, 0, 0, 0.2);
    expectColor(UIColor::color33D8D8D8(), 0xD8, 0xD8, 0xD8, 0.2);
    expectColor(UIColor::colorD2DBE4(), 0xD2, 0xDB, 0xE4, 0.6);
    expectColor(UIColor::color3C3C43(), 0x3C, 0x3C, 0x43, 0.3);
    expectColor(UIColor::colorFFAB03(), 0xFF, 0xAB, 0x03, 1.0);
    EXPECT_EQ(UIColor::color3875F7(), UIColor("#3875F7"));
}

}  // namespace
}  // namespace quillet
