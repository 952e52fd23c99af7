#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The daily-inspiration widget's sayings: 18 text lists (one per language) and 3 author lists (English,
// simplified and traditional Chinese), 49 entries each, read from the resource files
// "Quotes/Texts/<code>.json" and "Quotes/Authors/<list>.json" (JSON arrays of texts) on first use.
namespace quillet {

struct ZVWidgetV394DailyInspirationQuote {
    std::string text;
    std::string author;

    bool operator==(const ZVWidgetV394DailyInspirationQuote&) const = default;
};

// The code of the table for a language text: "zh-Hant" for traditional Chinese ("zh-Hant", "zh-TW", "zh-HK",
// "zh-MO" and longer), "zh-Hans" for any other Chinese, "pt" for any Portuguese, else the first piece before a
// "-" ("_" counts as "-"), lower-cased; "en" when there is none.
std::string normalizedQuoteLanguage(std::string_view language);

// The text lists of the dictionary languages ("ar", "de", "es", "fr", "hi", "id", "it", "ja", "ko", "nl", "pt",
// "ru", "th", "tr", "vi", "zh-Hant"): the list of the code, or null for a code not among them. A list whose
// file is missing or unreadable is empty.
const std::vector<std::string>* dailyInspirationQuoteTexts(const std::string& code);

// The quotes of a language: "en" and "zh-Hans" with their own authors; a dictionary language with the
// traditional-Chinese authors ("zh-Hant") or the English ones, none at all when texts and authors differ in
// length; any other language the English quotes.
std::vector<ZVWidgetV394DailyInspirationQuote> dailyInspirationQuotes(const std::string& forLanguage);

// Quote i = {texts[i], authors[i]}, up to the shorter list.
std::vector<ZVWidgetV394DailyInspirationQuote> makeDailyInspirationQuotes(const std::vector<std::string>& texts,
                                                                          const std::vector<std::string>& authors);

// The sum of the text's Unicode scalar values (a malformed byte counts as U+FFFD).
int64_t unicodeScalarSum(std::string_view text);

// The quote a day key picks from the list: unicodeScalarSum(dayKey) modulo the list's length; an empty quote
// when the list is empty.
ZVWidgetV394DailyInspirationQuote quoteOfTheDay(const std::vector<ZVWidgetV394DailyInspirationQuote>& quotes,
                                                std::string_view dayKey);

}  // namespace quillet
