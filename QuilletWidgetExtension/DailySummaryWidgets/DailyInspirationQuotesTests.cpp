/*
 * Exercises the path from a language text to the quote of a day: code normalization, table lookup,
 * pairing and the pick by day key. Some tests use the pure functions on lists made in place, while
 * others load tables from the environment's resource directory, either the one it starts with or
 * one filled with broken files.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/DailyInspirationQuotes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

TEST(DailyInspirationQuotes, NormalizedLanguage) {
    // The cases cover both separators, mixed case, leading dashes and text with no language piece
    // at all. "sv" passes through unchanged, since falling back to English happens later, in
    // dailyInspirationQuotes.
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "en"},
        {"en_GB", "en"},
        {"fr-CA", "fr"},
        {"zh-Hant-TW", "zh-Hant"},
        {"zh_TW", "zh-Hant"},
        {"zh-HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"},
        {"ZH-hant", "zh-Hant"},
        {"zh-Hans-CN", "zh-Hans"},
        {"zh-CN", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"pt-BR", "pt"},
        {"sv", "sv"},
        {"", "en"},
        {"--", "en"},
        {"-de-AT", "de"},
        {"JA_jp", "ja"},
    };
    for (const auto& [language, code] : cases) EXPECT_EQ(normalizedQuoteLanguage(language), code) << language;
}

// Every built-in language has 49 sayings of its own; the dictionary languages take the English authors at the
// same positions, traditional Chinese its own.
TEST(DailyInspirationQuotes, EveryLanguageHasItsTable) {
    testing::TestEnvironment test;
    const auto english = dailyInspirationQuotes("en");
    ASSERT_EQ(english.size(), 49u);
    const auto simplified = dailyInspirationQuotes("zh-Hans");
    ASSERT_EQ(simplified.size(), 49u);
    EXPECT_NE(simplified[0].author, english[0].author);
    for (const char* code :
         {"ar", "de", "es", "fr", "hi", "id", "it", "ja", "ko", "nl", "pt", "ru", "th", "tr", "vi", "zh-Hant"}) {
        // Checked before the quotes, because a code missing from the dictionary list would fall
        // back to the English quotes and still pass the length check.
        ASSERT_TRUE(dailyInspirationQuoteTexts(code)) << code;
        auto quotes = dailyInspirationQuotes(code);
        ASSERT_EQ(quotes.size(), 49u) << code;
        for (size_t i = 0; i < quotes.size(); ++i) {
            EXPECT_FALSE(quotes[i].text.empty()) << code << " " << i;
            // Comparing with the English text at the same position catches a table that was copied
            // from English and not translated.
            EXPECT_NE(quotes[i].text, english[i].text) << code << " " << i;
            if (std::string(code) != "zh-Hant") {
                EXPECT_EQ(quotes[i].author, english[i].author) << code << " " << i;
            }
        }
    }
    // "zh-TW" goes through normalization here, and its author differs from both other lists, so
    // the third author table was used.
    EXPECT_NE(dailyInspirationQuotes("zh-TW")[0].author, english[0].author);
    EXPECT_NE(dailyInspirationQuotes("zh-TW")[0].author, simplified[0].author);
    EXPECT_FALSE(dailyInspirationQuoteTexts("en")) << "English and simplified Chinese are not dictionary languages";
    EXPECT_FALSE(dailyInspirationQuoteTexts("sv"));
    EXPECT_EQ(dailyInspirationQuotes("sv"), english);
    EXPECT_EQ(dailyInspirationQuotes(""), english);
}

TEST(DailyInspirationQuotes, QuoteOfTheDay) {
    EXPECT_EQ(unicodeScalarSum("20250101"), 395);
    // Two characters of two and four UTF-8 bytes: the sum counts code points, not bytes.
    EXPECT_EQ(unicodeScalarSum("\u00E9\U0001F600"), 0xE9 + 0x1F600);
    EXPECT_EQ(unicodeScalarSum("\xFF"), 0xFFFD);
    std::vector<ZVWidgetV394DailyInspirationQuote> quotes;
    for (int i = 0; i < 49; ++i) quotes.push_back({"text " + std::to_string(i), "author"});
    EXPECT_EQ(quoteOfTheDay(quotes, "20250101").text, "text 3");  // 395 mod 49
    // Both keys hold the same digits, so their sums are equal, and so are their quotes.
    EXPECT_EQ(quoteOfTheDay(quotes, "20250110"), quoteOfTheDay(quotes, "20250101")) << "digit permutations";
    // One digit higher gives 396, and 396 mod 49 is 4 instead of 3.
    EXPECT_NE(quoteOfTheDay(quotes, "20250102"), quoteOfTheDay(quotes, "20250101"));
    // No list: an empty quote instead of a division by zero.
    EXPECT_EQ(quoteOfTheDay({}, "20250101"), ZVWidgetV394DailyInspirationQuote{});
}

TEST(DailyInspirationQuotes, PairingStopsAtTheShorterList) {
    EXPECT_EQ(makeDailyInspirationQuotes({"a", "b", "c"}, {"x", "y"}),
              (std::vector<ZVWidgetV394DailyInspirationQuote>{{"a", "x"}, {"b", "y"}}));
    EXPECT_TRUE(makeDailyInspirationQuotes({}, {"x"}).empty());
}

// Tables that do not match (a text list longer than its authors, a file that is no list of texts) give no
// quotes for that language; the others are unaffected.
TEST(DailyInspirationQuotes, BrokenTablesGiveNoQuotes) {
    testing::TestEnvironment test;
    auto resources = test.root() / "resources";
    std::filesystem::create_directories(resources / "Quotes" / "Texts");
    std::filesystem::create_directories(resources / "Quotes" / "Authors");
    // Two texts against the single English author written below: the lengths differ, so German
    // gets nothing.
    std::ofstream(resources / "Quotes" / "Texts" / "de.json") << R"(["eins", "zwei"])";
    // The number makes the whole French table empty, which again differs in length from the one
    // author.
    std::ofstream(resources / "Quotes" / "Texts" / "fr.json") << R"(["un", 2])";
    // English skips the length check and pairs up to the shorter list, so "one" survives and "two"
    // is dropped.
    std::ofstream(resources / "Quotes" / "Texts" / "en.json") << R"(["one", "two"])";
    std::ofstream(resources / "Quotes" / "Authors" / "en.json") << R"(["A"])";
    // The table cache is keyed by full path, so tables loaded from another directory earlier in
    // the process don't hide these files.
    test.env().resourceDirectory = resources;
    EXPECT_TRUE(dailyInspirationQuotes("de").empty());
    EXPECT_TRUE(dailyInspirationQuotes("fr").empty());
    EXPECT_EQ(dailyInspirationQuotes("en"), (std::vector<ZVWidgetV394DailyInspirationQuote>{{"one", "A"}}));
    EXPECT_TRUE(dailyInspirationQuotes("zh-Hans").empty()) << "missing files";
}

}  // namespace
}  // namespace quillet
