#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

class ZVWTaskModel;

// The sort key of one task.
struct ZVTaskSortValue {
    std::string title;  // the empty text for a task without one
    int64_t triggerTime = 0;
    int64_t createTime = 0;
    int64_t manualIndex = 0;            // sortIndex
    std::optional<std::string> symbol;  // tasksymbol: "Flag_" or "Number_" and a number

    explicit ZVTaskSortValue(const ZVWTaskModel& task);
    ZVTaskSortValue(std::string title, int64_t triggerTime, int64_t createTime, int64_t manualIndex,
                    std::optional<std::string> symbol);

    // The title folded for comparison, and its folded Latin form; each made once per key.
    const std::u16string& foldedTitle() const;
    const std::u16string& foldedLatinTitle() const;

private:
    mutable std::optional<std::u16string> folded_;
    mutable std::optional<std::u16string> foldedLatin_;
};

// One home-list section in display order for the sort type ("CurrentSortType"): 1 newest first, 2 title
// ascending, 3 title descending, 4 manual, 5 flag, 6 number, anything else by due time. Ties go to the flag rank,
// the number rank, then the newer creation first; tasks still equal keep their fetch order.
std::vector<std::shared_ptr<ZVWTaskModel>> sortTasks(const std::vector<std::shared_ptr<ZVWTaskModel>>& tasks,
                                                     int64_t sortType);
// -1, 0 or 1.
int compareTaskSortValues(const ZVTaskSortValue& a, const ZVTaskSortValue& b, int64_t sortType);
int compareBySymbolThenCreateTime(const ZVTaskSortValue& a, const ZVTaskSortValue& b);
// 1...5 for the prefix followed by that number (an optional sign allowed), 6 for anything else or none.
int symbolRank(const std::optional<std::string>& symbol, std::string_view prefix);
// Case- and diacritic-insensitive, without a locale (code-unit order after folding); two titles that both begin
// with a CJK ideograph are first compared by their Latin transliteration without spaces.
int compareTitles(std::string_view a, std::string_view b);
bool beginsWithCJKIdeograph(std::string_view text);

}  // namespace quillet
