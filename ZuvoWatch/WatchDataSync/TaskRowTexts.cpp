/*
 * Builds the two short texts of a task row: the date line and a habit's check-in count.
 * taskDateText asks the DateChecker whether the trigger time lies in another year, in this year or
 * today, then joins date and time according to the two stored format settings. habitProgressText
 * works from the comma-separated lists of check-in times and flags. Neither changes the task.
 */
#include "ZuvoWatch/WatchDataSync/TaskRowTexts.h"

#include <unicode/utf8.h>

#include <algorithm>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "ZuvoWatch/WatchDataSync/DateFormatterManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

namespace {

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

bool hasMarker(const ZVWTaskModel& task) {
    const auto& v = task.values();
    if (hasText(v.reminderTypeList) || hasText(v.notesJson) || v.mediaListCount > 0) return true;
    // A repeat condition whose repeatType is 0 is no marker.
    if (auto condition = task.repeatCondition(); condition && condition->values().repeatType > 0) return true;
    return !task.subTaskList().empty();
}

// The pieces between commas, empty ones included.
size_t commaSeparatedCount(const std::string& text) {
    // A text without a comma counts as one piece, and so does the empty text.
    return static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

}  // namespace

const DateChecker& DateChecker::shared() {
    static const DateChecker checker(Platform::Calendar::current());
    return checker;
}

bool DateChecker::isSameYear(int64_t seconds) const {
    auto now = calendar.components(Platform::Environment::current().now());
    auto then = calendar.components(Platform::Date{static_cast<double>(seconds)});
    // Some calendars start their year numbers again with a new era, so the year alone would not
    // tell two years apart.
    return now.year == then.year && now.era == then.era;
}

bool DateChecker::isToday(int64_t seconds) const {
    return calendar.isDate(Platform::Date{static_cast<double>(seconds)}, Platform::Environment::current().now());
}

std::string taskDateText(const ZVWTaskModel& task, const DateChecker& checker) {
    const auto& v = task.values();
    auto defaults = watchStandardDefaults();
    std::string text;
    // Below 1 the task counts as undated and the text stays empty until the marker check.
    if (v.triggerTime >= 1) {
        int64_t dateFormat = defaults->integer(kCurrentDateFormatKey);
        int64_t timeFormat = defaults->integer(kCurrentTimeFormatKey);
        bool sameYear = checker.isSameYear(v.triggerTime);
        bool today = sameYear && checker.isToday(v.triggerTime);
        std::string time = timeFormat == 0 || timeFormat == 1
                               ? DateFormatterManager::hourMinuteText(double(v.triggerTime))
                               : DateFormatterManager::twelveHourText(double(v.triggerTime));
        bool habit = v.taskType == 1;
        if (!sameYear) {
            auto style = dateFormat == 0   ? DateFormatStyle::yearMonthDay
                         : dateFormat == 1 ? DateFormatStyle::dayMonthYear
                                           : DateFormatStyle::monthDayYear;
            std::string date = DateFormatterManager::dateText(style, v.triggerTime);
            // Unlike the branch for this year, a habit keeps its time here.
            text = v.isOnlyDay ? date : date + " " + time;
        } else if (!today) {
            // Without a year, setting 0 and the settings above 1 give the same order, month first.
            auto style = dateFormat == 1 ? DateFormatStyle::dayMonth : DateFormatStyle::monthDay;
            std::string date = DateFormatterManager::dateText(style, v.triggerTime);
            text = v.isOnlyDay || habit ? date : date + " " + time;
        } else {
            // A habit due today gets the space even without a marker; an all-day task gets an
            // empty text, which the marker check below can still turn into a space.
            text = habit ? " " : (v.isOnlyDay ? "" : time);
        }
    }
    if (text.empty() && hasMarker(task)) text = " ";
    Platform::Console::log("显示时间" + text);
    return text;
}

std::string habitProgressText(const ZVWTaskModel& task) {
    const auto& v = task.values();
    if (v.taskType != 1) return "";
    std::string unit = Platform::Localization::localizedString("Tmpleat_Alert_Times");
    if (hasText(v.tplReminderTimeListDone)) {
        // Flags alone are not enough: without at least two check-in times there is no progress
        // text.
        if (!v.tplReminderTimeList || commaSeparatedCount(*v.tplReminderTimeList) < 2) return "";
        const std::string& flags = *v.tplReminderTimeListDone;
        int64_t done = 0;
        int64_t total = 0;
        int32_t i = 0;
        auto length = static_cast<int32_t>(flags.size());
        while (i < length) {
            UChar32 c;
            U8_NEXT(flags.data(), i, length, c);
            if (c == '1') ++done;
            // Counts characters other than commas, not entries, so a flag has to be a single
            // character: "1,0,1" gives done 2 and total 3. The total comes from the flags even
            // where the list of times has another length.
            if (c != ',') ++total;
        }
        Platform::Console::log(std::to_string(done) + "/" + std::to_string(total));
        return std::to_string(done) + "/" + std::to_string(total) + unit;
    }
    if (v.tplReminderTimeList) {
        // Without flags nothing is done yet, and the times give the total: "08:00,12:00" becomes
        // "0/2" and the unit.
        size_t count = commaSeparatedCount(*v.tplReminderTimeList);
        if (count >= 2) return "0/" + std::to_string(count) + unit;
    }
    return "";
}

}  // namespace quillet
