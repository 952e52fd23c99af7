/*
 * Estimates text size without font data: each code point takes a fixed share of the font size, and
 * lineCount fills lines with the resulting widths. ICU supplies the character classes and the
 * places where a line may break. Trailing white space is measured apart, so that it can hang past
 * the line's end.
 */
#include "Platform/UI/TextMetrics.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

namespace quillet::Platform::UI::TextMetrics {

namespace {

// The advance of one code point in em.
double advance(UChar32 c) {
    if (c < 0) return 0.5;  // an invalid byte draws as a replacement character
    auto category = U_GET_GC_MASK(c);
    // Combining marks, format and control characters add no width, so a letter with a separate
    // accent measures 0.5 em and a newline 0.
    if (category & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_CF_MASK | U_GC_CC_MASK)) return 0;
    if (u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR)) return 0;
    auto eaw = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH ? 1.0 : 0.5;
}

bool isBlank(UChar32 c) {
    return u_isUWhiteSpace(c);
}

struct Segment {
    double width = 0;         // with its trailing white space
    double trimmedWidth = 0;  // without it: what must fit on the line
};

Segment measure(std::string_view text, size_t begin, size_t end, double em) {
    Segment s;
    double pending = 0;  // white space after the last visible character so far
    for (size_t i = begin; i < end;) {
        UChar32 c;
        U8_NEXT(text.data(), i, end, c);
        double a = advance(c) * em;
        s.width += a;
        if (c >= 0 && isBlank(c)) {
            pending += a;
        } else {
            // Blanks count once something visible follows them: "a b" is 1.5 em trimmed, while "ab
            // " is 1.5 em wide but 1 em trimmed.
            s.trimmedWidth += pending + a;
            pending = 0;
        }
    }
    return s;
}

}  // namespace

double lineHeight(const Font& font) {
    return font.size * 1.2;
}

double width(std::string_view text, const Font& font) {
    return measure(text, 0, text.size(), font.size).width;
}

// Fills each line with as many segments as fit. Empty text has no lines, a failure in ICU gives 1,
// and a limit of 0 means no limit.
size_t lineCount(std::string_view text, const Font& font, double maxWidth, size_t limit) {
    if (text.empty()) return 0;
    const double em = font.size;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return 1;
    breaks->setText(utext.get(), status);
    if (U_FAILURE(status)) return 1;

    size_t lines = 1;
    double lineWidth = 0;
    auto newLine = [&] {
        ++lines;
        lineWidth = 0;
    };
    int32_t begin = breaks->first();
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; begin = end, end = breaks->next()) {
        // UText over UTF-8 indexes by byte.
        Segment segment = measure(text, static_cast<size_t>(begin), static_cast<size_t>(end), em);
        // At size 10, "ab " takes 15 and "cd" 10, so they share a line of 25 but not one of 24. A
        // segment on an empty line stays there, however wide.
        if (lineWidth > 0 && lineWidth + segment.trimmedWidth > maxWidth) newLine();
        if (segment.trimmedWidth > maxWidth) {
            // A word wider than the line: as many characters on each line as fit.
            for (size_t i = static_cast<size_t>(begin); i < static_cast<size_t>(end);) {
                UChar32 c;
                U8_NEXT(text.data(), i, static_cast<size_t>(end), c);
                double a = advance(c) * em;
                // At size 10 and width 12, "abcde" breaks into ab, cd and e. A blank does not
                // start a new line.
                if (lineWidth > 0 && lineWidth + a > maxWidth && !(c >= 0 && isBlank(c))) newLine();
                lineWidth += a;
            }
        } else {
            lineWidth += segment.width;
        }
        bool hardBreak = breaks->getRuleStatus() >= UBRK_LINE_HARD && breaks->getRuleStatus() < UBRK_LINE_HARD_LIMIT;
        // A break that ends the text opens no further line: "a\n" is one line, "a\nb" two.
        if (hardBreak && static_cast<size_t>(end) < text.size()) newLine();
        if (limit && lines >= limit) return limit;
    }
    return lines;
}

}  // namespace quillet::Platform::UI::TextMetrics
