/*
 * Each request passes through repeatOccurrences, which picks a route by repeat type. Plain daily
 * and hourly tasks sit on an even grid of absolute seconds, so one division jumps into the range;
 * types 2, 3 and 4 and workday tasks call nextRepeatOccurrence again and again, since each step
 * starts from the occurrence before. Both routes carry an occurrence number beside the instant,
 * because an end by count is tested against it, and both exempt number 0, the trigger time, from
 * the end and the skip window. nextHourlyOccurrenceToday reuses this with a range that closes with
 * the local day.
 */
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"

// Listing a task's occurrences inside a range of instants, with the end of the repeat (by date or by count) and
// the hourly skip window: a walk occurrence by occurrence, or a fixed step for plain daily and hourly tasks.
#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/TaskRulesCore/ZVHourlyRepeatSkipPolicy.h"

namespace quillet {

using namespace RepeatOccurrenceSupport;
using Task = ZVWidgetMonth33002TaskModel;

namespace {

// At this limit a walk still short of the range yields nothing, while one already inside it
// returns what it has found.
constexpr int64_t kMaxWalk = 20000;
constexpr int kMaxFixedStepCandidates = 2000;

// How many occurrences the iterated walk may visit: a few above an end count, else 20000.
int64_t walkLimit(const Task& task) {
    // The branches meet without a jump: 247 and 248 both give 256, 19991 gives 19999 and 19992
    // gives 20000. Large counts leave before the addition, so count + 8 can't overflow.
    int64_t count = task.repeatEndCounts;
    if (task.repeatEndType != 2 || count < 1) return kMaxWalk;
    if (count < 248) return 256;
    if (count < 19992) return count + 8;
    return kMaxWalk;
}

// Whether occurrence number `index` (1 or more) at `instant` exists under the end of the repeat.
bool withinEnd(const Task& task, int64_t index, int64_t instant) {
    // The end date is inclusive. With a count of 3, indexes 1 and 2 pass and 3 fails, which makes
    // three occurrences with the trigger; a count of 0 or less refuses every repeat.
    if (task.repeatEndType == 1) return instant <= task.repeatEndDate;
    if (task.repeatEndType == 2) return task.repeatEndCounts >= 0 && index < task.repeatEndCounts;
    return true;
}

bool hasActiveSkipWindow(const Task& task) {
    return task.repeatType == 5 &&
           ZVHourlyRepeatSkipPolicy::isWindowActive(task.repeatSkipTimeRangeEnabled, task.repeatSkipStartMinuteOfDay,
                                                    task.repeatSkipEndMinuteOfDay);
}

bool isSkipped(const Task& task, int64_t instant, const Platform::Calendar& calendar) {
    return ZVHourlyRepeatSkipPolicy::isSkipped(ZVHourlyRepeatSkipPolicy::minuteOfDay(instant, calendar),
                                               task.repeatSkipStartMinuteOfDay, task.repeatSkipEndMinuteOfDay);
}

}  // namespace

std::vector<int64_t> WidgetManager::repeatOccurrences(const Task& task, int64_t from, int64_t to) {
    if (from >= to) return {};
    int64_t interval = effectiveInterval(task);
    int64_t step = 0;
    switch (task.repeatType) {
        case 2:
        case 3:
        case 4:
            return iteratedRepeatOccurrences(task, from, to);
        case 1:
            if (task.repeatOnlyWorkDay) return iteratedRepeatOccurrences(task, from, to);
            // An interval too large to express in seconds gives an empty list instead of a wrapped
            // step.
            if (__builtin_mul_overflow(interval, kSecondsPerDay, &step)) return {};
            return fixedStepOccurrences(task, step, from, to);
        case 5:
            // The fixed step numbers skipped points too, so an end count would run out early
            // there; the walk counts just the occurrences that nextRepeatOccurrence returns.
            if (hasActiveSkipWindow(task) && task.repeatEndType == 2) return iteratedRepeatOccurrences(task, from, to);
            if (__builtin_mul_overflow(interval, kSecondsPerHour, &step)) return {};
            return fixedStepOccurrences(task, step, from, to);
        default:
            return {};
    }
}

std::vector<int64_t> WidgetManager::iteratedRepeatOccurrences(const Task& task, int64_t from, int64_t to) {
    const auto& calendar = currentCalendar();
    const int64_t limit = walkLimit(task);
    const bool skipWindow = hasActiveSkipWindow(task);
    int64_t current = task.triggerTime;
    int64_t index = 0;
    if (current < from) {
        // A rule of a lunar or Hijri calendar starts near the range instead of stepping there.
        auto entry = localCalendarWalkEntry(task, from, to);
        int64_t next = entry ? *entry : nextRepeatOccurrence(task, current, current);
        // A step must move forward, or the loops below would not end.
        if (next == 0 || next <= current) return {};
        current = next;
        index = 1;
        while (current < from) {
            // A repeat that ended before the range can be given up here, as later occurrences
            // would be past the end too.
            if (!withinEnd(task, index, current)) return {};
            next = nextRepeatOccurrence(task, current, current);
            if (next == 0 || next <= current || index >= limit) return {};
            ++index;
            current = next;
        }
    }
    std::vector<int64_t> occurrences;
    while (current < to) {
        if (index > 0 && !withinEnd(task, index, current)) break;
        // The skip window is tested for repeats alone, so a trigger at 23:00 stays listed under a
        // 22:00-08:00 window.
        bool listed = current >= from && (index == 0 || !skipWindow || !isSkipped(task, current, calendar));
        if (listed) occurrences.push_back(current);
        // 0 is no occurrence, also after a trigger time before 1970.
        int64_t next = nextRepeatOccurrence(task, current, current);
        if (next == 0 || next <= current || index >= limit) break;
        ++index;
        if (next >= to) break;
        current = next;
    }
    return occurrences;
}

std::vector<int64_t> WidgetManager::fixedStepOccurrences(const Task& task, int64_t step, int64_t from, int64_t to) {
    if (step <= 0 || task.triggerTime <= 0) return {};
    const auto& calendar = currentCalendar();
    const bool skipWindow = hasActiveSkipWindow(task);
    int64_t current = task.triggerTime;
    int64_t index = 0;
    if (current < from) {
        // One division reaches the range, however old the trigger time.
        int64_t distance = 0;
        int64_t span = 0;
        if (__builtin_sub_overflow(from, current, &distance)) return {};
        // Rounds up to the first grid point at or after `from`. With a 3-day step, a trigger on 1
        // January 08:00 and a range from 11 January 00:00, the distance is 9 days 16 hours, so
        // index becomes 4 and current 13 January 08:00.
        index = distance / step + (distance % step != 0);
        if (__builtin_mul_overflow(index, step, &span) || __builtin_add_overflow(current, span, &current)) return {};
    }
    std::vector<int64_t> occurrences;
    // The cap counts points visited, including those the window hides, so a windowed list can be
    // shorter than 2000 while the range goes on.
    for (int candidate = 0; candidate < kMaxFixedStepCandidates && current < to; ++candidate) {
        if (index > 0 && !withinEnd(task, index, current)) break;
        bool listed = index == 0 ? current >= from : !skipWindow || !isSkipped(task, current, calendar);
        if (listed) occurrences.push_back(current);
        // Advances for skipped points as well, keeping index equal to the position on the grid.
        ++index;
        if (__builtin_add_overflow(current, step, &current)) break;
    }
    return occurrences;
}

std::optional<int64_t> WidgetManager::nextHourlyOccurrenceToday(const Task& task, int64_t after) {
    if (task.repeatType != 5 || after < task.triggerTime) return std::nullopt;
    auto day = dayRange(dateOf(after));
    // The second bound of the day is treated as its last included instant, hence the + 1 below for
    // the half-open range.
    if (after < day.first || after > day.second) return std::nullopt;
    int64_t from = 0;
    int64_t to = 0;
    // Starting one second later excludes an occurrence exactly at `after`; at the top of the
    // 64-bit range the addition fails and there is no result.
    if (__builtin_add_overflow(after, 1, &from) || __builtin_add_overflow(day.second, 1, &to)) return std::nullopt;
    auto occurrences = repeatOccurrences(task, from, to);
    if (occurrences.empty()) return std::nullopt;
    return occurrences.front();
}

}  // namespace quillet
