/*
 * Sorts a list of tasks into display order and holds the comparisons that decide it. sortTasks
 * builds a key per task, sorts a list of positions with compareTaskSortValues and copies the task
 * pointers out in that order, so the input vector stays as it was. Titles are compared after
 * folding through ICU, and a key keeps its folded forms after first use, so a sort by title does
 * not fold the same title again for every comparison. Those forms are filled in by const methods
 * without a lock, so a key must stay on one thread while it is compared.
 */
#include "ZuvoWatch/WatchDataSync/TaskOrdering.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <numeric>

#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

namespace {

// Ascending for plain values: -1 when a goes first.
template <typename T>
int ascending(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Without case and diacritics: decomposed, combining marks dropped, case folded.
std::u16string folded(const icu::UnicodeString& text) {
    // Both the normalizer lookup and the normalization report through status. If either fails, the
    // text goes on undecomposed: case is still folded, but a precomposed accent stays.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(text, status) : text;
    if (U_FAILURE(status)) decomposed = text;
    icu::UnicodeString kept;
    // Steps by code point, since a character beyond U+FFFF takes two UTF-16 units and must not be
    // split. "Café" decomposes to "Cafe" plus U+0301; the mark is dropped here and the case
    // folding below gives "cafe".
    for (int32_t i = 0; i < decomposed.length();) {
        UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
        i += U16_LENGTH(c);
    }
    kept.foldCase(U_FOLD_CASE_DEFAULT);
    // The buffer need not end in a null, so the length is passed along.
    return std::u16string(reinterpret_cast<const char16_t*>(kept.getBuffer()), size_t(kept.length()));
}

// The Latin form: transliterated, combining marks and spaces removed, then folded.
std::u16string foldedLatin(std::string_view text) {
    // Built once per thread and then reused. If creation fails the pointer stays null for that
    // thread, and the Latin form is then just the text without spaces, folded.
    thread_local std::unique_ptr<icu::Transliterator> toLatin = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            "Any-Latin; NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    icu::UnicodeString latin = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (toLatin) toLatin->transliterate(latin);
    // Joins the syllables, so "bei jing" compares as "beijing" and word breaks carry no weight.
    latin.findAndReplace(u" ", u"");
    return folded(latin);
}

std::u16string foldedText(std::string_view text) {
    return folded(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size()))));
}

int compareFolded(const std::u16string& a, const std::u16string& b) {
    // Compares UTF-16 units, not code points: U+20000 starts with the unit 0xD840 and so sorts
    // before U+F900. The result is cut to -1, 0 or 1.
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Follows the same rule as compareTitles but reads the forms cached in the keys; a change to one
// must be made in the other too.
int compareKeyTitles(const ZVTaskSortValue& a, const ZVTaskSortValue& b) {
    if (beginsWithCJKIdeograph(a.title) && beginsWithCJKIdeograph(b.title)) {
        if (int c = compareFolded(a.foldedLatinTitle(), b.foldedLatinTitle())) return c;
    }
    return compareFolded(a.foldedTitle(), b.foldedTitle());
}

}  // namespace

ZVTaskSortValue::ZVTaskSortValue(const ZVWTaskModel& task)
    : ZVTaskSortValue(task.values().title.value_or(""), task.values().triggerTime, task.values().createTime,
                      task.values().sortIndex, task.values().tasksymbol) {}

ZVTaskSortValue::ZVTaskSortValue(std::string title, int64_t triggerTime, int64_t createTime, int64_t manualIndex,
                                 std::optional<std::string> symbol)
    : title(std::move(title)),
      triggerTime(triggerTime),
      createTime(createTime),
      manualIndex(manualIndex),
      symbol(std::move(symbol)) {}

const std::u16string& ZVTaskSortValue::foldedTitle() const {
    // The cache is not refreshed, so title must not change once a folded form has been asked for.
    if (!folded_) folded_ = foldedText(title);
    return *folded_;
}

const std::u16string& ZVTaskSortValue::foldedLatinTitle() const {
    if (!foldedLatin_) foldedLatin_ = foldedLatin(title);
    return *foldedLatin_;
}

bool beginsWithCJKIdeograph(std::string_view text) {
    if (text.empty()) return false;
    int32_t i = 0;
    UChar32 c;
    // Malformed UTF-8 gives a negative c, which lies in none of the ranges below, so such a text
    // counts as not CJK.
    U8_NEXT(text.data(), i, int32_t(text.size()), c);
    auto within = [c](UChar32 from, UChar32 to) { return c >= from && c <= to; };
    return within(0x3400, 0x4DBF) || within(0x4E00, 0x9FFF) || within(0x20000, 0x2A6DF) || within(0x2A700, 0x2EBEF) ||
           within(0x30000, 0x323AF);
}

int compareTitles(std::string_view a, std::string_view b) {
    if (beginsWithCJKIdeograph(a) && beginsWithCJKIdeograph(b)) {
        // Equal Latin forms fall through to the stored characters: 一 and 壹 both give "yi", and
        // U+4E00 comes before U+58F9.
        if (int c = compareFolded(foldedLatin(a), foldedLatin(b))) return c;
    }
    return compareFolded(foldedText(a), foldedText(b));
}

int symbolRank(const std::optional<std::string>& symbol, std::string_view prefix) {
    if (!symbol || !std::string_view(*symbol).starts_with(prefix)) return 6;
    std::string_view rest = std::string_view(*symbol).substr(prefix.size());
    if (rest.empty()) return 6;
    auto number = parseRepeatInteger(rest);
    // "Flag_12" parses to 12, which is out of range and ranks 6, level with a task without a
    // symbol.
    return number && *number >= 1 && *number <= 5 ? int(*number) : 6;
}

int compareBySymbolThenCreateTime(const ZVTaskSortValue& a, const ZVTaskSortValue& b) {
    // "Flag_2" has flag rank 2 and number rank 6, so it goes before "Number_1", whose flag rank is
    // 6.
    if (int c = ascending(symbolRank(a.symbol, "Flag_"), symbolRank(b.symbol, "Flag_"))) return c;
    if (int c = ascending(symbolRank(a.symbol, "Number_"), symbolRank(b.symbol, "Number_"))) return c;
    return -ascending(a.createTime, b.createTime);
}

int compareTaskSortValues(const ZVTaskSortValue& a, const ZVTaskSortValue& b, int64_t sortType) {
    switch (sortType) {
        case 1:
            if (int c = -ascending(a.createTime, b.createTime)) return c;
            // The creation times are equal here, so just the two symbol ranks can still decide.
            return compareBySymbolThenCreateTime(a, b);
        case 2:
            if (int c = compareKeyTitles(a, b)) return c;
            return compareBySymbolThenCreateTime(a, b);
        case 3:
            // Swapping the arguments reverses the titles alone; the tie chain keeps a before b, so
            // flagged tasks still come first among equal titles.
            if (int c = compareKeyTitles(b, a)) return c;
            return compareBySymbolThenCreateTime(a, b);
        case 4:
            if (int c = ascending(a.manualIndex, b.manualIndex)) return c;
            return -ascending(a.createTime, b.createTime);
        case 5:
        case 6: {
            const char* first = sortType == 5 ? "Flag_" : "Number_";
            const char* second = sortType == 5 ? "Number_" : "Flag_";
            if (int c = ascending(symbolRank(a.symbol, first), symbolRank(b.symbol, first))) return c;
            if (int c = ascending(symbolRank(a.symbol, second), symbolRank(b.symbol, second))) return c;
            return -ascending(a.createTime, b.createTime);
        }
        default:
            // A triggerTime of 0 sorts ahead of the positive times.
            if (int c = ascending(a.triggerTime, b.triggerTime)) return c;
            return compareBySymbolThenCreateTime(a, b);
    }
}

std::vector<std::shared_ptr<ZVWTaskModel>> sortTasks(const std::vector<std::shared_ptr<ZVWTaskModel>>& tasks,
                                                     int64_t sortType) {
    std::vector<ZVTaskSortValue> keys;
    keys.reserve(tasks.size());
    // Dereferences the pointers, so tasks must not hold a null one. Position i in keys belongs to
    // position i in tasks, which is why the sort moves positions and leaves the keys in place.
    for (const auto& task : tasks) keys.emplace_back(*task);
    std::vector<size_t> order(tasks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int c = compareTaskSortValues(keys[a], keys[b], sortType);
        // Equal keys fall back to their input positions, which keeps the fetch order.
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<std::shared_ptr<ZVWTaskModel>> sorted;
    sorted.reserve(tasks.size());
    for (size_t i : order) sorted.push_back(tasks[i]);
    return sorted;
}

}  // namespace quillet
