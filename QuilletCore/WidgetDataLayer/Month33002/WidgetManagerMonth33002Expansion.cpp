/*
 * Turns one repeating task and a half-open range, from included and to excluded, into rows handed
 * to a sink in ascending time. run() picks one of three ways: testing each day of the range,
 * stepping from occurrence to occurrence, or choosing a single occurrence for an hourly task. The
 * walks share the end-of-rule check, and emit passes a time through taskRow to the sink. Nothing
 * is reported on failure: an overflow, a step that does not advance or an exhausted round limit
 * ends the walk, and the rows already sent stand.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Expansion.h"

// The occurrences of one repeating task of the month-33002 source inside a time
// range, as task rows.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"
#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/TaskRulesCore/ZVHourlyRepeatSkipPolicy.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;
using Task = ZVWidgetMonth33002TaskModel;
using Sink = std::function<void(ZVWidgetModel&&)>;

// Bounds the calls for a next occurrence in one walk, counting those needed to reach the range as
// well as those inside it.
constexpr int64_t kEngineStepLimit = 20000;
// Counted from the first occurrence at or after the range start, because stepDaily jumps there by
// division. An old task therefore does not use up its rounds before the range.
constexpr int kFixedDailyRounds = 400;
// Matters when a skip window rejects one time after another. At a step of one hour, 2000 rounds
// cover about 83 days.
constexpr int kHourlyRounds = 2000;

Date dateAt(int64_t seconds) {
    return Date{static_cast<double>(seconds)};
}

// The builtin returns true on overflow. Callers take the empty result as the end of the rule,
// since a wrapped time could land inside the range.
std::optional<int64_t> checkedAdd(int64_t a, int64_t b) {
    int64_t out;
    if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
    return out;
}

std::optional<int64_t> checkedMultiply(int64_t a, int64_t b) {
    int64_t out;
    if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
    return out;
}

// The end of the rule allows occurrence number `index` (the trigger time is
// number 0) at `time`. An end date below 1 is no end date.
bool endAllows(const Task& task, int64_t index, int64_t time) {
    // The end date itself is still allowed: an occurrence exactly at that second passes.
    if (task.repeatEndType == 1) return task.repeatEndDate < 1 || task.repeatEndDate >= time;
    // A count of 3 allows the numbers 0, 1 and 2. The walks below ask only about numbers above 0,
    // so the trigger time itself does not depend on this check.
    if (task.repeatEndType == 2) return task.repeatEndCounts >= 0 && index < task.repeatEndCounts;
    return true;
}

// Such a rule cannot use the day walk; run() sends it to the stepping walk, which has its own way
// of starting near the range.
bool hasLocalCalendarRule(const Task& task) {
    return (task.repeatType == 3 || task.repeatType == 4) && hasLocalCalendarRulePrefix(task.repeatWeekInMonth);
}

// The skip window of an hourly task: here any bound below 1440 makes a window, a negative one included.
bool hasSkipWindow(const Task& task) {
    return task.repeatType == 5 &&
           ZVHourlyRepeatSkipPolicy::isWindowActive(task.repeatSkipTimeRangeEnabled, task.repeatSkipStartMinuteOfDay,
                                                    task.repeatSkipEndMinuteOfDay,
                                                    ZVHourlyRepeatSkipPolicy::Bounds::belowMinutesPerDay);
}

// One expansion: the task, its range and the calendar of the walks.
class Expansion {
public:
    Expansion(const Task& task, int64_t from, int64_t to, const Sink& sink)
        : task_(task), from_(from), to_(to), sink_(sink), calendar_(RepeatOccurrenceSupport::currentCalendar()) {}

    void run() {
        // Later code relies on a trigger time of at least 1: it is what keeps the subtractions
        // from overflowing.
        if (task_.repeatType < 1 || task_.triggerTime < 1) return;
        // An early way out for rules that ended before the range. The comparison is strict because
        // the end date still belongs to the rule.
        if (task_.repeatEndType == 1 && task_.repeatEndDate >= 1 && task_.repeatEndDate < from_) return;
        bool local = hasLocalCalendarRule(task_);
        // The day walk looks at each day on its own and never learns an occurrence's number. A
        // rule that ends after a count needs that number, so it has to be stepped from the trigger
        // time.
        bool dayWalk = (task_.repeatType == 2 || task_.repeatType == 3 || task_.repeatType == 4) &&
                       task_.repeatEndType != 2 && !local;
        if (dayWalk) {
            walkDays();
        } else if (task_.repeatType == 5) {
            hourly();
        } else {
            walkRange();
        }
    }

private:
    void emit(int64_t occurrence) { sink_(WidgetManager::taskRow(task_, occurrence)); }

    // --- Day walk: one candidate per day of the range ---

    void walkDays() {
        // Starts at midnight even when the range starts later in the day, so that the first day is
        // tested as a whole. With a range from 12:00 and a task at 09:00, the candidate of that
        // day is built and then dropped for lying before the range.
        Date day = calendar_.startOfDay(dateAt(from_));
        Date limit = dateAt(to_);
        while (day < limit) {
            auto candidate = candidateOn(day);
            // Candidates are built from the rule's pattern alone, so the trigger time, both ends
            // of the range and the end date are all checked here. A count end needs no check, as
            // run() keeps it out of this walk.
            if (candidate && *candidate >= task_.triggerTime && *candidate >= from_ && *candidate < to_ &&
                (task_.repeatEndType != 1 || task_.repeatEndDate < 1 || task_.repeatEndDate >= *candidate)) {
                emit(*candidate);
            }
            // A calendar day is added, not 86400 seconds, so the walk stays on midnights over
            // 23-hour and 25-hour days.
            auto next = calendar_.dateByAdding(CalendarUnit::day, 1, day);
            // Without this check a calendar that fails to advance would keep the loop running
            // forever.
            if (!next || *next <= day) return;
            day = *next;
        }
    }

    std::optional<int64_t> candidateOn(Date day) {
        switch (task_.repeatType) {
            case 2:
                return weeklyCandidate(day);
            case 3:
                return monthlyCandidate(day);
            case 4:
                return yearlyCandidate(day);
            default:
                return std::nullopt;
        }
    }

    // Pieces that are not valid weekdays are dropped one by one: "2,,9,5" gives 2 and 5. A null
    // list is read as one empty piece and gives nothing, and duplicates do no harm because the
    // result is only searched.
    std::vector<int> allowedWeekdays() const {
        std::vector<int> weekdays;
        std::string_view list = task_.repeatWeeklyString ? std::string_view(*task_.repeatWeeklyString) : "";
        while (true) {
            auto comma = list.find(',');
            if (auto weekday = weekdayPiece(list.substr(0, comma))) weekdays.push_back(*weekday);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
        // With no usable weekday the rule falls back to the weekday of the trigger time, so a
        // weekly task without a list still repeats.
        if (weekdays.empty()) {
            if (auto anchor = calendar_.components(dateAt(task_.triggerTime)).weekday) weekdays.push_back(*anchor);
        }
        return weekdays;
    }

    // A whole decimal number (optional sign, no spaces) from 1 to 7; a negative
    // number is never one.
    static std::optional<int> weekdayPiece(std::string_view piece) {
        // std::from_chars accepts a minus sign but no plus, so one plus is removed first. It also
        // stops quietly at the first odd character, which is why the end pointer is compared: "3x"
        // is rejected.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 1 || value > 7) {
            return std::nullopt;
        }
        return value;
    }

    // Adding 7 keeps the remainder from going negative. With weeks from weekday 2, a date on
    // weekday 1 goes back (1 - 2 + 7) % 7 = 6 days.
    Date weekStart(Date date, int firstWeekday) const {
        Date start = calendar_.startOfDay(date);
        int weekday = calendar_.components(start).weekday.value_or(firstWeekday);
        int back = (weekday - firstWeekday + 7) % 7;
        return calendar_.dateByAdding(CalendarUnit::day, -back, start).value_or(start);
    }

    std::optional<int64_t> weeklyCandidate(Date day) {
        auto weekday = calendar_.components(day).weekday;
        if (!weekday) return std::nullopt;
        // The list is parsed on the first day tested and kept for the rest of the walk.
        if (!weekdays_) weekdays_ = allowedWeekdays();
        if (std::find(weekdays_->begin(), weekdays_->end(), *weekday) == weekdays_->end()) return std::nullopt;
        // An interval of 1 or less means every week, so the start of the week does not matter and
        // is not looked up.
        if (task_.repeatIntervalCount > 1) {
            if (!firstWeekday_) {
                firstWeekday_ = resolvedFirstWeekday(appGroupDefaults().integer("currentFristWeekType"),
                                                     Platform::Localization::currentLanguage());
            }
            int first = *firstWeekday_;
            // Both are local midnights: their difference is whole days give or take a
            // daylight-saving hour.
            double seconds = weekStart(day, first).timeIntervalSince1970 -
                             weekStart(dateAt(task_.triggerTime), first).timeIntervalSince1970;
            // Two weeks across a spring clock change are 1206000 seconds, or 13.96 days. Rounding
            // gives 14 and so week 2, where truncation would give 13 and week 1.
            auto daysApart = static_cast<int64_t>(std::llround(seconds / 86400.0));
            // Whole weeks are compared, so with an interval of 2 every listed weekday of a
            // matching week counts. Weeks before the one of the trigger time are refused.
            if (daysApart < 0 || (daysApart / 7) % task_.repeatIntervalCount != 0) return std::nullopt;
        }
        return atAnchorTimeOfDay(day);
    }

    std::optional<int64_t> atAnchorTimeOfDay(Date day) const {
        auto date = MonthDayRules::atTimeOfDay(day, dateAt(task_.triggerTime), calendar_);
        if (!date) return std::nullopt;
        return date->seconds();
    }

    // Zero and negative intervals count as 1, which also keeps the remainders below from dividing
    // by zero.
    int64_t interval() const { return std::max<int64_t>(task_.repeatIntervalCount, 1); }

    std::optional<int64_t> firstOnDay(const std::vector<int64_t>& occurrences, Date day) const {
        for (int64_t occurrence : occurrences) {
            if (calendar_.isDate(dateAt(occurrence), day)) return occurrence;
        }
        return std::nullopt;
    }

    std::optional<int64_t> monthlyCandidate(Date day) {
        auto d = calendar_.components(day);
        auto anchor = calendar_.components(dateAt(task_.triggerTime));
        if (!d.year || !d.month || !anchor.year || !anchor.month) return std::nullopt;
        // Months are numbered in one running sequence, so a change of year needs no special case:
        // December 2025 is 24311 and January 2026 is 24312, one apart.
        int64_t dayMonth = int64_t{*d.year} * 12 + (*d.month - 1);
        int64_t monthsApart = dayMonth - (int64_t{*anchor.year} * 12 + (*anchor.month - 1));
        if (monthsApart < 0 || monthsApart % interval() != 0) return std::nullopt;
        std::vector<int64_t> months = {dayMonth};
        // A workday shift may move the previous period's occurrence into this
        // month.
        if (task_.repeatOnlyWorkDay) months.push_back(dayMonth - interval());
        for (int64_t month : months) {
            // Turns the running number back into a year and a month from 1 to 12: 24312 gives 2026
            // and 1.
            auto occurrences = WidgetManager::monthlyRepeatOccurrences(task_, task_.triggerTime, month / 12,
                                                                       month % 12 + 1, calendar_);
            if (auto found = firstOnDay(occurrences, day)) return found;
        }
        return std::nullopt;
    }

    std::optional<int64_t> yearlyCandidate(Date day) {
        auto d = calendar_.components(day);
        auto anchor = calendar_.components(dateAt(task_.triggerTime));
        if (!d.year || !anchor.year) return std::nullopt;
        int64_t yearsApart = int64_t{*d.year} - *anchor.year;
        if (yearsApart < 0 || yearsApart % interval() != 0) return std::nullopt;
        return firstOnDay(WidgetManager::yearlyRepeatOccurrences(task_, task_.triggerTime, *d.year, calendar_), day);
    }

    // --- Range walk ---

    void walkRange() {
        // An empty or reversed range ends here, before any stepping.
        if (from_ >= to_) return;
        // Weekly, monthly and yearly rules arrive here only with a count end or a local-calendar
        // rule. A plain daily task is stepped by arithmetic instead, and a repeat type outside 1
        // to 5 gives no rows.
        bool engine = task_.repeatType == 2 || task_.repeatType == 3 || task_.repeatType == 4 ||
                      (task_.repeatType == 1 && task_.repeatOnlyWorkDay);
        if (engine) {
            walkEngine();
        } else if (task_.repeatType == 1) {
            stepDaily();
        }
    }

    // A count end needs few steps, as nothing after the last counted occurrence is wanted. A count
    // of 10 gives 256 steps, 1000 gives 1008, and from 19992 on the general limit holds.
    int64_t engineStepLimit() const {
        if (task_.repeatEndType != 2 || task_.repeatEndCounts < 1) return kEngineStepLimit;
        if (task_.repeatEndCounts < 248) return 256;
        if (task_.repeatEndCounts < 19992) return task_.repeatEndCounts + 8;
        return kEngineStepLimit;
    }

    int64_t next(int64_t after) const { return WidgetManager::nextRepeatOccurrence(task_, after, after); }

    void walkEngine() {
        const int64_t limit = engineStepLimit();
        int64_t c = task_.triggerTime;
        int64_t i = 0;
        if (c < from_) {
            // A rule of a lunar or Hijri calendar starts near the range instead of stepping there.
            auto entry = RepeatOccurrenceSupport::localCalendarWalkEntry(task_, from_, to_);
            int64_t n = entry ? *entry : next(c);
            // A next time that is not later than the current one means the rule has no further
            // occurrence. The same test ends both loops below, which would otherwise never finish.
            if (n <= c) return;
            c = n;
            i = 1;
            while (c < from_) {
                // The end is checked on the way to the range too, so a rule that runs out before
                // it stops here.
                if (!endAllows(task_, i, c)) return;
                n = next(c);
                // Both loops use the same counter i, so steps spent before the range are missing
                // inside it.
                if (n <= c || i + 1 == limit + 1) return;
                ++i;
                c = n;
            }
        }
        // The number i goes up with each step, whether or not a row is sent, because the end check
        // needs it.
        while (c < to_ && i < limit) {
            if (i > 0 && !endAllows(task_, i, c)) return;
            if (c >= from_) emit(c);
            int64_t n = next(c);
            ++i;
            if (n <= c) return;
            c = n;
        }
    }

    void stepDaily() {
        int64_t step = 86400;
        if (task_.repeatIntervalCount >= 1) {
            auto product = checkedMultiply(task_.repeatIntervalCount, 86400);
            // An interval too large to express in seconds gives no rows at all, not even the
            // trigger time.
            if (!product || *product <= 0) return;
            step = *product;
        }
        int64_t c = task_.triggerTime;
        int64_t i = 0;
        if (c < from_) {
            int64_t gap = from_ - c;  // from_ > c >= 1: no overflow
            // Rounds up to the first occurrence not before the range. With a trigger time of
            // 1000000 and a range from 1200000, the gap of 200000 is 2 steps and a rest, so i is 3
            // and c becomes 1259200. As i is the true occurrence number, a count end of 3 stops
            // the loop at once.
            i = gap / step + (gap % step != 0);
            auto moved = checkedMultiply(i, step);
            auto jumped = moved ? checkedAdd(c, *moved) : std::nullopt;
            if (!jumped) return;
            c = *jumped;
        }
        for (int round = 0; round < kFixedDailyRounds && c < to_; ++round) {
            if (i > 0 && !endAllows(task_, i, c)) return;
            if (c >= from_) emit(c);
            ++i;
            auto stepped = checkedAdd(c, step);
            if (!stepped) return;
            c = *stepped;
        }
    }

    // --- Hourly: one occurrence per range ---

    void hourly() {
        bool window = hasSkipWindow(task_);
        int64_t now = Platform::Environment::current().now().seconds();
        // The arithmetic further down numbers skipped times as well, so it cannot serve a count
        // end combined with a skip window. That case chooses from a list of occurrences instead.
        if (window && task_.repeatEndType == 2) {
            auto occurrences = WidgetManager::iteratedRepeatOccurrences(task_, from_, to_);
            // pick searches by halves and needs ascending order.
            std::sort(occurrences.begin(), occurrences.end());
            occurrences.erase(std::unique(occurrences.begin(), occurrences.end()), occurrences.end());
            if (occurrences.empty()) return;
            emit(pick(occurrences, now));
            return;
        }
        int64_t step = 3600;
        if (task_.repeatIntervalCount >= 1) {
            auto product = checkedMultiply(task_.repeatIntervalCount, 3600);
            if (!product || *product <= 0) return;
            step = *product;
        }
        int64_t low = std::max(task_.triggerTime, from_);
        std::optional<int64_t> chosen;
        if (task_.isFinish) {
            // The upper bound is exclusive, so one second is added to let an occurrence exactly at
            // the current time count as past. The comparison avoids an overflow at the largest
            // value.
            int64_t nowEnd = now < INT64_MAX ? now + 1 : now;
            // A finished task shows its latest occurrence up to now, or the first later one if
            // there is none. For a task every two hours from 08:00, 09:30 gives 08:00.
            chosen = lastOccurrence(low, std::min(nowEnd, to_), step, window);
            if (!chosen) chosen = firstOccurrence(low, to_, step, window);
        } else {
            // An open task shows the next occurrence from now on: 10:00 in the same example. Once
            // all of the range is past, the last one in it is used, so the row does not vanish.
            chosen = firstOccurrence(std::max(low, now), to_, step, window);
            if (!chosen) chosen = lastOccurrence(low, to_, step, window);
        }
        if (chosen) emit(*chosen);
    }

    // The same choice as in hourly, made on a list. The caller has already ruled out an empty one,
    // which front() and back() require.
    int64_t pick(const std::vector<int64_t>& sorted, int64_t now) const {
        if (task_.isFinish) {
            auto after = std::upper_bound(sorted.begin(), sorted.end(), now);
            return after == sorted.begin() ? sorted.front() : *std::prev(after);
        }
        auto atOrAfter = std::lower_bound(sorted.begin(), sorted.end(), now);
        return atOrAfter == sorted.end() ? sorted.back() : *atOrAfter;
    }

    bool skipped(int64_t time, bool window) const {
        return window &&
               ZVHourlyRepeatSkipPolicy::isSkipped(ZVHourlyRepeatSkipPolicy::minuteOfDay(time, calendar_),
                                                   task_.repeatSkipStartMinuteOfDay, task_.repeatSkipEndMinuteOfDay);
    }

    std::optional<int64_t> firstOccurrence(int64_t b, int64_t c, int64_t step, bool window) const {
        if (b >= c) return std::nullopt;
        int64_t r = task_.triggerTime;
        int64_t k = 0;
        if (r < b) {
            int64_t gap = b - r;  // r >= 1
            // With a trigger time at 08:00, a step of 7200 and b at 09:30, the gap of 5400 rounds
            // up to k = 1, which is 10:00.
            k = gap / step + (gap % step != 0);
            auto moved = checkedMultiply(k, step);
            auto jumped = moved ? checkedAdd(r, *moved) : std::nullopt;
            if (!jumped) return std::nullopt;
            r = *jumped;
        }
        for (int round = 0; round < kHourlyRounds && r < c; ++round) {
            // The trigger time is returned without asking the end rule or the skip window.
            if (k == 0) return r;
            // Ends the search at once, because a rule that refuses this number and time also
            // refuses all later ones.
            if (!endAllows(task_, k, r)) return std::nullopt;
            if (!skipped(r, window)) return r;
            ++k;
            auto stepped = checkedAdd(r, step);
            if (!stepped) return std::nullopt;
            r = *stepped;
        }
        return std::nullopt;
    }

    std::optional<int64_t> lastOccurrence(int64_t b, int64_t c, int64_t step, bool window) const {
        if (b >= c || task_.triggerTime >= c) return std::nullopt;
        // One second is taken off because c is excluded. From 08:00 to 12:00 with a step of 7200,
        // 14399 / 7200 gives 1 and so 10:00; without it 12:00 itself would be chosen.
        int64_t k = (c - task_.triggerTime - 1) / step;  // triggerTime >= 1: no overflow
        int64_t r = task_.triggerTime + k * step;        // below c
        for (int round = 0; round < kHourlyRounds && r >= b; ++round) {
            if (k == 0) return r;
            // Unlike the forward search, a refusal by the end rule does not stop this one, as an
            // earlier occurrence may still be inside the rule.
            if (endAllows(task_, k, r) && !skipped(r, window)) return r;
            --k;
            r -= step;
        }
        return std::nullopt;
    }

    // The task and the sink are held by reference, so an Expansion must not outlive the call that
    // made it.
    const Task& task_;
    const int64_t from_;
    const int64_t to_;
    const Sink& sink_;
    const Calendar& calendar_;
    // Filled by weeklyCandidate when first needed; the task does not change during a walk, so they
    // stay valid.
    std::optional<std::vector<int>> weekdays_;
    std::optional<int> firstWeekday_;
};

}  // namespace

// Only the times depend on the occurrence; the rest is copied from the task, with the title uncut.
// tmptriggerTime is set just for repeating tasks and is 0 otherwise. The day total starts at 0
// because one row cannot know how many others share its day.
ZVWidgetModel WidgetManager::taskRow(const ZVWidgetMonth33002TaskModel& task, int64_t occurrence) {
    return {.title = task.title,
            .triggerTime = occurrence,
            .createTime = task.createTime,
            .finishTime = task.finishTime,
            .updateTime = task.updateTime,
            .isFinish = task.isFinish,
            .isOnlyDay = task.isOnlyDay,
            .categoryName = task.categoryName,
            .categoryColor = task.categoryColor,
            .taskIndex = task.taskIndex,
            .taskType = task.taskType,
            .tplIdentify = task.tplIdentify,
            .tmptriggerTime = task.repeatType >= 1 ? occurrence : 0,
            .tasksymbol = task.tasksymbol,
            .eventID = task.eventID,
            .calendarColor = task.calendarColor,
            .isPriority = task.isPriority,
            .isLocalCalendarEvent = task.isLocalCalendarEvent,
            .dayTotalCount = 0,
            .repeatType = task.repeatType};
}

void WidgetManager::expandMonth33002RepeatTask(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to,
                                               const std::function<void(ZVWidgetModel&&)>& sink) {
    // The sink is called before this returns and is not kept, so it may refer to the caller's
    // local variables.
    Expansion(task, from, to, sink).run();
}

}  // namespace quillet
