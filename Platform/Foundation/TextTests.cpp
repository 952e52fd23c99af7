/*
 * Checks the text operations on fixed inputs, many of them chosen so that work on bytes or code
 * points would give another answer than the Unicode rules. Only the comparison test touches shared
 * state, the process's current Environment, and puts it back when done; the upper-case tests pass
 * a locale as an argument instead.
 */
#include "Platform/Foundation/Text.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Environment.h"

namespace quillet::Platform::Text {
namespace {

TEST(Text, TrimsUnicodeWhitespaceAndNewlines) {
    EXPECT_EQ(trimmingWhitespaceAndNewlines(" \t\r\n a b \n"), "a b");
    EXPECT_EQ(trimmingWhitespaceAndNewlines("\u00A0\u2028x\u3000\u0085"), "x");
    EXPECT_EQ(trimmingWhitespaceAndNewlines("   "), "");
    EXPECT_EQ(trimmingWhitespaceAndNewlines(""), "");
    EXPECT_EQ(trimmingWhitespaceAndNewlines("\u200Bx"), "\u200Bx");  // a zero-width space is no white space
    EXPECT_EQ(trimmingWhitespaceAndNewlines(" \xFF "), "\xFF");      // bad UTF-8 stays, blanks go
}

TEST(Text, ComparesInTheDeviceLocaleIgnoringCase) {
    // auto makes a copy here, so the locale changes below do not reach saved and the last line can
    // restore it.
    auto saved = Environment::current();
    Environment::current().locale = "en_US";
    EXPECT_EQ(localizedCaseInsensitiveCompare("home", "Work"), -1);  // bytes would put "W" first
    EXPECT_EQ(localizedCaseInsensitiveCompare("Work", "work"), 0);
    EXPECT_EQ(localizedCaseInsensitiveCompare("\u00E9t\u00E9", "ete"), 1);  // accents still count
    EXPECT_EQ(localizedCaseInsensitiveCompare("", "a"), -1);
    Environment::current().locale = "sv_SE";
    EXPECT_EQ(localizedCaseInsensitiveCompare("\u00F6l", "zebra"), 1);  // Swedish sorts \u00F6 after z
    Environment::current() = saved;
}

TEST(Text, UppercasesWithUnicodeRules) {
    EXPECT_EQ(uppercased("#ff88aa"), "#FF88AA");
    EXPECT_EQ(uppercased("stra\u00DFe \u00E9"), "STRASSE \u00C9");
    EXPECT_EQ(uppercased("dec 2026", "en"), "DEC 2026");
    EXPECT_EQ(uppercased("i", "tr"), "\u0130");
    EXPECT_EQ(uppercased("i", "en"), "I");
    EXPECT_EQ(uppercased("\u043C\u0430\u0440\u0442", "ru"), "\u041C\u0410\u0420\u0422");
}

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("80FF0000"), 8u);
    // CR LF is one grapheme cluster: a, the line break and b make 3 characters out of 4 bytes.
    EXPECT_EQ(characterCount("a\r\nb"), 3u);
    EXPECT_EQ(characterCount("\u00E9"), 1u);
    EXPECT_EQ(characterCount("e\u0301x"), 2u);
    EXPECT_EQ(characterCount("\U0001F44D\U0001F3FD"), 1u);  // emoji with skin tone
}

TEST(Text, PrefixKeepsWholeCharacters) {
    EXPECT_EQ(prefixCharacters("abcdef", 3), "abc");
    EXPECT_EQ(prefixCharacters("ab", 3), "ab");
    EXPECT_EQ(prefixCharacters("a\r\nb", 2), "a\r\n");
    EXPECT_EQ(prefixCharacters("e\u0301xy", 2), "e\u0301x");
    EXPECT_EQ(prefixCharacters("\U0001F44D\U0001F3FD\u4E2D\u6587", 2), "\U0001F44D\U0001F3FD\u4E2D");
    EXPECT_EQ(prefixCharacters("\u4E2D", 0), "");
}

}  // namespace
}  // namespace quillet::Platform::Text
