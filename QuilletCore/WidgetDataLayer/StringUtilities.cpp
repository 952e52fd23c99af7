/*
 * Cuts, parses, formats and matches UTF-8 text with ICU and a JSON parser. The cutting functions
 * turn character positions into byte offsets through one boundary list, and the prefix split uses
 * them too, so they agree on what a character is. Text that cannot be handled produces no
 * exception here: the result is the input, an empty value or false, depending on the function.
 */
#include "QuilletCore/WidgetDataLayer/StringUtilities.h"

#include <unicode/brkiter.h>
#include <unicode/decimfmt.h>
#include <unicode/regex.h>
#include <unicode/utext.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Platform/Foundation/Environment.h"

namespace quillet {

namespace {

// ICU texts are indexed by 32-bit integers; longer texts are left alone.
bool fitsICU(std::string_view text) {
    return text.size() <= size_t(std::numeric_limits<int32_t>::max() / 2);
}

// The byte offset where each character starts, followed by the text's size.
std::vector<size_t> characterBoundaries(std::string_view text) {
    std::vector<size_t> boundaries{0};
    if (text.empty()) return boundaries;
    if (!fitsICU(text)) return {0, text.size()};
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status)) {
        // The iterator reads the UTF-8 through a UText, so next() returns byte offsets, not UTF-16
        // positions. That is why they can index the original text directly.
        iterator->setText(utext, status);
        for (int32_t at = iterator->next(); U_SUCCESS(status) && at != icu::BreakIterator::DONE;
             at = iterator->next()) {
            boundaries.push_back(static_cast<size_t>(at));
        }
    }
    utext_close(utext);
    // If ICU fails or the walk stops short, the whole text counts as a single character, so a cut
    // can never land inside one.
    if (U_FAILURE(status) || boundaries.back() != text.size()) return {0, text.size()};
    return boundaries;
}

int64_t characterCount(const std::vector<size_t>& boundaries) {
    return static_cast<int64_t>(boundaries.size()) - 1;
}

std::unique_ptr<icu::RegexMatcher> caseInsensitiveMatcher(const char* pattern, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to `text` without copying it, so the caller's string must outlive the
    // matcher.
    auto matcher = std::make_unique<icu::RegexMatcher>(icu::UnicodeString::fromUTF8(pattern), text,
                                                       UREGEX_CASE_INSENSITIVE, status);
    if (U_FAILURE(status)) return nullptr;
    return matcher;
}

int32_t clampToInt32(int64_t value) {
    if (value < 0) return 0;
    return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(value);
}

// The whole text as a 32-bit float in the C locale's syntax; none for leading blanks, a leading NUL or any
// character left over.
std::optional<float> wholeTextAsFloat(std::string_view text) {
    // strtof skips leading blanks, so they have to be refused beforehand. Empty text must be
    // refused too: its end pointer would equal the end of the copy and pass as 0.
    if (text.empty() || text.front() == '\0' || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    // A fixed C locale keeps "." as the decimal point whatever locale the process uses. It is
    // created once and kept.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string copy(text);
    char* end = nullptr;
    float value = strtof_l(copy.c_str(), &end, cLocale);
    // Parsing stops at the first unusable character, an embedded NUL included, so "12a" and "12\0"
    // end early and are refused. "1e3", "inf" and "0x10" are read whole and accepted.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string substringTo(std::string_view text, int64_t n) {
    auto boundaries = characterBoundaries(text);
    if (n < 0) return {};
    // This test comes before the indexing and keeps boundaries[n] within the list.
    if (n >= characterCount(boundaries)) return std::string(text);
    return std::string(text.substr(0, boundaries[n]));
}

std::string substringFrom(std::string_view text, int64_t n) {
    auto boundaries = characterBoundaries(text);
    if (n < 0) return std::string(text);
    if (n >= characterCount(boundaries)) return {};
    return std::string(text.substr(boundaries[n]));
}

std::string subString(std::string_view text, TextRange rang) {
    auto boundaries = characterBoundaries(text);
    int64_t end = 0;
    // The sum is checked for overflow before `end` is compared. For "abc" the boundaries are {0,
    // 1, 2, 3}: {0, 2} ends at 2, below 3, and gives "ab".
    if (rang.location < 0 || rang.length < 0 || __builtin_add_overflow(rang.location, rang.length, &end) ||
        end >= characterCount(boundaries)) {
        return {};
    }
    return std::string(text.substr(boundaries[rang.location], boundaries[end] - boundaries[rang.location]));
}

std::optional<nlohmann::json> jsonStringToAny(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value, which is neither object nor
    // array and so leaves by the same return as a bare number.
    auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (!value.is_object() && !value.is_array()) return std::nullopt;
    return value;
}

std::string dividingAmountFormat(std::string_view text, int64_t groupingSize, const std::string& positiveFormat,
                                 const std::string& groupStr, const std::string& decimalStr, int64_t digits) {
    auto number = wholeTextAsFloat(text);
    if (!number) return std::string(text);

    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(Platform::Environment::current().locale.c_str());
    std::unique_ptr<icu::NumberFormat> created(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    auto* format = dynamic_cast<icu::DecimalFormat*>(created.get());
    if (U_FAILURE(status) || !format) return std::string(text);
    // The pattern goes first because it sets grouping and fraction digits of its own, which the
    // calls below then override. Its errors go to a separate status and do not end the formatting.
    if (!positiveFormat.empty()) {
        UErrorCode patternStatus = U_ZERO_ERROR;
        format->applyPattern(icu::UnicodeString::fromUTF8(positiveFormat), patternStatus);
    }
    format->setGroupingSize(clampToInt32(groupingSize));
    format->setGroupingUsed(true);
    // The symbols are edited in a copy and set back as a whole. The monetary separators are
    // replaced as well, since ICU uses those when a pattern holds a currency sign.
    icu::DecimalFormatSymbols symbols(*format->getDecimalFormatSymbols());
    auto group = icu::UnicodeString::fromUTF8(groupStr);
    auto decimal = icu::UnicodeString::fromUTF8(decimalStr);
    symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, group);
    symbols.setSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol, group);
    symbols.setSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, decimal);
    symbols.setSymbol(icu::DecimalFormatSymbols::kMonetarySeparatorSymbol, decimal);
    format->setDecimalFormatSymbols(symbols);
    // Equal maximum and minimum fix the number of decimals: with 2, 1234567 gets ",00" or ".00"
    // appended. A negative count is clamped to 0.
    format->setMaximumFractionDigits(clampToInt32(digits));
    format->setMinimumFractionDigits(clampToInt32(digits));

    icu::UnicodeString formatted;
    format->format(static_cast<double>(*number), formatted);
    if (formatted.isBogus() || formatted.isEmpty()) return std::string(text);
    std::string out;
    return formatted.toUTF8String(out);
}

INVESTNumberParts extractINVESTNumberPreSuffix(std::string_view text) {
    if (!fitsICU(text)) return {};
    auto unicodeText = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The greedy ".*" carries the match to the last non-digit it can reach, so "Fund123" stops
    // after "Fund". At least two characters are needed, and a line end can be matched by the
    // bracket though not by the dot.
    auto matcher = caseInsensitiveMatcher("^[^0-9].*[^0-9]", unicodeText);
    if (!matcher || !matcher->find()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t end = matcher->end(status);
    if (U_FAILURE(status)) return {};
    // The match is searched by code units; its length is taken as a count of characters.
    std::string matched;
    // `end` counts UTF-16 units, so the match is converted and recounted. Both cuts below use the
    // same n, so prefix and suffix together always give back the text.
    unicodeText.tempSubString(0, end).toUTF8String(matched);
    int64_t n = characterCount(characterBoundaries(matched));
    return {substringTo(text, n), substringFrom(text, n)};
}

bool checkINVESTNumberName(std::string_view text) {
    if (!fitsICU(text)) return false;
    auto unicodeText = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // "$" also matches just before a line end that closes the text, so "Fund 12\n" passes.
    auto matcher = caseInsensitiveMatcher("^[^0-9].*[0-9]+$", unicodeText);
    return matcher && matcher->find();
}

}  // namespace quillet
