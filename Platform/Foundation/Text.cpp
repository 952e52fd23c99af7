/*
 * Trims, compares, uppercases, counts and cuts UTF-8 text. Uppercasing without a locale, counting
 * and cutting handle pure ASCII byte by byte and convert other text to ICU's UTF-16 string. ICU
 * lengths here are int32_t, so input too long for them is returned unchanged, compared by bytes or
 * counted in bytes. Counting and cutting have to agree on what one character is, in both their
 * ASCII and their ICU branches, so a change to one belongs in the other as well.
 */
#include "Platform/Foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "Platform/Foundation/Environment.h"

namespace quillet::Platform::Text {

namespace {

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string_view trimmingWhitespaceAndNewlines(std::string_view text) {
    // ICU's UTF-8 macros index with int32_t; no text handled here comes near that size.
    if (text.size() > size_t(INT32_MAX)) return text;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());

    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        // U8_NEXT gives a negative value for a malformed sequence, which counts as text and stops
        // the trimming.
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        start = next;
    }
    int32_t end = length;
    // The backward scan stops at start, so text made of white space alone gives an empty view
    // instead of crossing over.
    while (end > start) {
        int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    // The result points into the caller's bytes and is valid only as long as they are.
    return text.substr(size_t(start), size_t(end - start));
}

int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
    auto byteOrder = [&] { return a < b ? -1 : (a == b ? 0 : 1); };
    if (a.size() > size_t(INT32_MAX) || b.size() > size_t(INT32_MAX)) return byteOrder();
    // One collator per thread and device locale: making one costs far more than a comparison.
    thread_local std::unique_ptr<icu::Collator> collator;
    thread_local std::string collatorLocale;
    const auto& locale = Environment::current().locale;
    // A failed creation leaves the collator null, so the next call tries again even for the same
    // locale.
    if (!collator || collatorLocale != locale) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::createCanonical(locale.c_str()), status));
        if (U_FAILURE(status)) collator.reset();
        if (!collator) return byteOrder();
        // Secondary strength ignores case but not accents: "a" equals "A" and differs from "á".
        collator->setStrength(icu::Collator::SECONDARY);
        collatorLocale = locale;
    }
    UErrorCode status = U_ZERO_ERROR;
    auto result = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return byteOrder();
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

std::string uppercased(std::string_view text) {
    if (isASCII(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return out;
    }
    // The empty locale selects ICU's root rules, which agree with the ASCII branch above.
    return uppercased(text, "");
}

// There is no ASCII shortcut here because the locale can change even ASCII letters: Turkish turns
// "i" into a dotted capital. The result may also be longer than the input, as "ß" becomes "SS".
std::string uppercased(std::string_view text, const std::string& locale) {
    if (text.size() > size_t(INT32_MAX)) return std::string(text);
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toUpper(locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str()));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

size_t characterCount(std::string_view text) {
    // Carriage return and line feed form one character; no other pair of ASCII characters does.
    if (isASCII(text)) {
        // Starts from one character per byte and takes one off for each pair: "a\r\nb" has four
        // bytes and gives 3.
        size_t count = text.size();
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i - 1] == '\r' && text[i] == '\n') --count;
        }
        return count;
    }
    if (text.size() > size_t(INT32_MAX)) return text.size();
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator code points are counted, so a letter followed by a combining accent
    // gives 2 instead of 1.
    if (U_FAILURE(status) || !breaks) return static_cast<size_t>(unicode.countChar32());
    breaks->setText(unicode);
    size_t count = 0;
    breaks->first();
    while (breaks->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

std::string prefixCharacters(std::string_view text, size_t count) {
    if (isASCII(text)) {
        size_t end = 0;
        for (size_t kept = 0; end < text.size() && kept < count; ++kept) {
            // A pair is kept or dropped whole: two characters of "a\r\nb" move end to 1 and then
            // 3, giving "a\r\n".
            end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        }
        return std::string(text.substr(0, end));
    }
    if (text.size() > size_t(INT32_MAX)) return std::string(text);
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) return std::string(text);
    breaks->setText(unicode);
    int32_t end = breaks->first();
    for (size_t kept = 0; kept < count; ++kept) {
        int32_t next = breaks->next();
        // The text has no more than count characters, so the original bytes are returned without
        // the round trip through UTF-16, which would replace malformed sequences with U+FFFD.
        if (next == icu::BreakIterator::DONE) return std::string(text);
        end = next;
    }
    std::string out;
    unicode.tempSubString(0, end).toUTF8String(out);
    return out;
}

}  // namespace quillet::Platform::Text
