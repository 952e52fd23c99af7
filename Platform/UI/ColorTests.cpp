#include "Platform/UI/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace quillet::Platform::UI {
namespace {

struct HexCase {
    std::optional<std::string> text;
    int red, green, blue;
    double alpha;
};

TEST(Color, FromHexString) {
    const HexCase cases[] = {
        {std::nullopt, 255, 255, 255, 1.0},
        {"", 255, 255, 255, 1.0},
        {"   ", 0, 0, 0, 1.0},  // empty only after trimming: black
        {"#FF8800", 0xFF, 0x88, 0x00, 1.0},
        {" \t#ff8800\n ", 0xFF, 0x88, 0x00, 1.0},
        {"\u00A0#FF8800\u3000", 0xFF, 0x88, 0x00, 1.0},  // Unicode blanks are trimmed too
        {"#80FF0000", 0xFF, 0x00, 0x00, 128 / 255.0},
        {"#FFF", 0x00, 0x0F, 0xFF, 1.0},      // short forms are not expanded
        {"##FF8800", 0, 0, 0, 1.0},           // only one "#" is dropped
        {"12345XYZ", 0x01, 0x23, 0x45, 0.0},  // eight characters: alpha from the number's fourth byte
        {"0xff8800", 0xFF, 0x88, 0x00, 0.0},
        {"FF88001", 0xF8, 0x80, 0x01, 1.0},         // digits are taken from the right
        {"FF8800\u0301AB", 0xFF, 0x88, 0x00, 0.0},  // 0 + combining accent is one character: eight in all
        {"1122334455667788", 0x66, 0x77, 0x88, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? "\"" + *c.text + "\"" : "absent");
        auto color = Color::fromHexString(c.text);
        EXPECT_DOUBLE_EQ(color.red, c.red / 255.0);
        EXPECT_DOUBLE_EQ(color.green, c.green / 255.0);
        EXPECT_DOUBLE_EQ(color.blue, c.blue / 255.0);
        EXPECT_DOUBLE_EQ(color.alpha, c.alpha);
    }
}

}  // namespace
}  // namespace quillet::Platform::UI
