#include "Platform/UI/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace quillet::Platform::UI {
namespace {

// At 10 pt a narrow character is 5 wide, a wide one 10; a line is 12 high.
const Font kFont = Font::system(10);

TEST(TextMetrics, MeasuresCharactersByTheirWidthClass) {
    EXPECT_DOUBLE_EQ(TextMetrics::lineHeight(kFont), 12);
    EXPECT_DOUBLE_EQ(TextMetrics::width("abcd", kFont), 20);
    EXPECT_DOUBLE_EQ(TextMetrics::width("汉字", kFont), 20);
    EXPECT_DOUBLE_EQ(TextMetrics::width("e\xCC\x81", kFont), 5) << "a combining accent takes no room";
    EXPECT_DOUBLE_EQ(TextMetrics::width("", kFont), 0);
}

TEST(TextMetrics, WrapsBetweenWordsAndInsideWordsLongerThanALine) {
    struct Case {
        std::string text;
        double width;
        size_t lines;
    };
    const Case cases[] = {
        {"", 100, 0},          {" ", 100, 1},
        {"aaaa bbbb", 45, 1},                            // "aaaa " and "bbbb" fit exactly
        {"aaaa bbbb", 44, 2},  {"aaaa bbbb   ", 45, 1},  // trailing blanks hang past the edge
        {"aaaaaaaaaa", 20, 3},                           // four characters a line
        {"a\nb", 100, 2},      {"a\n", 100, 1},
        {"a\n\nb", 100, 3},    {"汉字汉字汉字", 25, 3},  // two wide characters a line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextMetrics::lineCount(c.text, kFont, c.width), c.lines) << "\"" << c.text << "\" in " << c.width;
    }
}

TEST(TextMetrics, StopsCountingAtTheLimit) {
    std::string words;
    for (int i = 0; i < 1000; ++i) words += "word ";
    EXPECT_EQ(TextMetrics::lineCount(words, kFont, 30, 3), 3u);
    EXPECT_EQ(TextMetrics::lineCount(words, kFont, 30), 1000u);
    EXPECT_EQ(TextMetrics::lineCount("ab", kFont, 30, 3), 1u);
}

TEST(TextMetrics, InvalidUTF8CountsAsReplacementCharacters) {
    std::string broken =
        "a\xFF\xFE"
        "b";
    EXPECT_DOUBLE_EQ(TextMetrics::width(broken, kFont), 20);
    EXPECT_EQ(TextMetrics::lineCount(broken, kFont, 10), 2u);
}

}  // namespace
}  // namespace quillet::Platform::UI
