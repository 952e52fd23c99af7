#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"

#include <limits>
#include <optional>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::Date;

// The start of the local day after the date's day: one calendar day after its start, taken back to that day's
// start (where a day begins after a skipped midnight, adding a day keeps the later wall-clock time).
std::optional<Date> startOfNextDay(const Calendar& calendar, Date date) {
    auto next = calendar.dateByAdding(Platform::CalendarUnit::day, 1, calendar.startOfDay(date));
    if (!next) return std::nullopt;
    return calendar.startOfDay(*next);
}

}  // namespace

std::pair<int64_t, int64_t> WidgetManager::dayRange(Date of) {
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    Date start = calendar.startOfDay(of);
    Date next = startOfNextDay(calendar, start).value_or(start.addingSeconds(86400));
    int64_t nextSeconds = next.seconds();
    return {start.seconds(), nextSeconds > std::numeric_limits<int64_t>::min() ? nextSeconds - 1 : nextSeconds};
}

Date WidgetManager::nextMidnightDate(Date from) {
    return startOfNextDay(RepeatOccurrenceSupport::currentCalendar(), from).value_or(from.addingSeconds(86400));
}

}  // namespace quillet
