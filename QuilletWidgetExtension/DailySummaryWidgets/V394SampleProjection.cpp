/*
 * Builds made-up widget data around the current day: the dates, weekday names and keys are
 * computed, while the tasks, counts and totals are constants. sampleV394Projection sets up one
 * calendar and one day-key formatter and derives its days from them, first the week days, then the
 * completion days through sampleV394CompletionDay. The no-category name comes from one function,
 * so the per-day counts and the category list share the same key.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SampleProjection.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"

namespace quillet {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;

namespace {

// Ordered from six days ago to today, so the index is dayOffset + 6; the length has to match the
// offsets sampleV394CompletionDay accepts.
constexpr std::array<int64_t, 7> kSampleDayTotals = {9, 6, 8, 9, 7, 9, 10};

ZVWidgetV394Task sampleTask(const char* title, Date trigger, int64_t createTime, const char* category,
                            const char* color, int64_t sortIndex) {
    return {.title = title,
            .triggerTime = trigger.seconds(),
            .occurrenceTriggerTime = trigger.seconds(),
            .createTime = createTime,
            .categoryName = category,
            .categoryColor = color,
            .sortIndex = sortIndex};
}

}  // namespace

std::string v394NoCategoryName() {
    const std::string key = "HomeCategory_NoCategory";
    auto text = Platform::Localization::localizedString(key);
    // A lookup that hands the key back counts as having no text.
    return text == key ? "No Category" : text;
}

std::optional<ZVWidgetV394CompletionDay> sampleV394CompletionDay(int dayOffset, const Calendar& calendar, Date today,
                                                                 const V394DayKeyFormatter& dayKeyFormatter) {
    // Rejecting other offsets here keeps the table index below within 0 ... 6.
    if (dayOffset < -6 || dayOffset > 0) return std::nullopt;
    auto date = calendar.dateByAdding(CalendarUnit::day, dayOffset, today);
    if (!date) return std::nullopt;
    const int64_t total = kSampleDayTotals[static_cast<size_t>(dayOffset + 6)];
    ZVWidgetV394CompletionDay day{.dayKey = dayKeyFormatter.string(*date),
                                  .timestamp = date->seconds(),
                                  .weekday = localizedDateText(*date, "EEE"),
                                  .total = total};
    int64_t named = 0;
    const char* names[] = {"Personal", "Work", "Birthday", "Study"};
    // Hands out one completion per name while the total lasts: a total of 6 gives four ones and
    // leaves 2 for no category, while a total of 2 would store 0 for "Birthday" and "Study".
    for (int64_t i = 0; i < 4; ++i) {
        int64_t count = total >= i + 1 ? 1 : 0;
        day.categoryCounts[names[i]] = count;
        named += count;
    }
    day.categoryCounts[v394NoCategoryName()] = std::max<int64_t>(total - named, 0);
    return day;
}

ZVWidgetV394Projection sampleV394Projection() {
    auto calendar = Calendar::current();
    // Has to come before the week start is worked out, which reads the first weekday back from
    // this calendar.
    calendar.setFirstWeekday(resolvedFirstWeekday(appGroupDefaults().integer("currentFristWeekType"),
                                                  Platform::Environment::current().locale));
    const Date today = calendar.startOfDay(Platform::Environment::current().now());
    const auto dayKeyFormatter = makeV394DayKeyFormatter(calendar);

    ZVWidgetV394Projection sample{.schemaVersion = kV394ProjectionSchemaVersion,
                                  .updateTime = 0,
                                  .todayKey = dayKeyFormatter.string(today),
                                  .todayCompletedCount = 3,
                                  .todayDueTaskCount = 5,
                                  .todayUnfinishedDueTaskCount = 2};
    sample.todayTasks = {
        sampleTask("Plan the week", today.addingSeconds(3600), 39401, "Work", "#1479FF", 0),
        sampleTask("Read for thirty minutes", today.addingSeconds(7200), 39402, "Personal", "#29B981", 1)};

    // Steps back to the first weekday; the added 7 keeps the remainder from going negative. Sunday
    // (1) with weeks from Monday (2) gives (1 - 2 + 7) % 7 = 6 days. Without a weekday the
    // distance is 0, so today starts the week.
    const int weekday = calendar.components(today).weekday.value_or(calendar.firstWeekday());
    auto weekStart = calendar.dateByAdding(CalendarUnit::day, -((weekday - calendar.firstWeekday() + 7) % 7), today);
    // The sample then has its tasks and counts, but no week days, completion days or categories.
    if (!weekStart) return sample;

    for (int i = -14; i <= 20; ++i) {
        auto date = calendar.dateByAdding(CalendarUnit::day, i, *weekStart);
        if (!date) continue;
        auto components = calendar.components(*date);
        ZVWidgetV394WeekDay day{.dayKey = dayKeyFormatter.string(*date),
                                .timestamp = date->seconds(),
                                .weekday = localizedDateText(*date, "EEE"),
                                .day = std::to_string(components.day.value_or(0)),
                                .weekOfYear = components.weekOfYear.value_or(0),
                                .isToday = calendar.isDate(*date, today)};
        // Even offsets carry the first sample task, so days with and without a task alternate.
        if (i % 2 == 0) day.tasks = {sample.todayTasks.front()};
        sample.weekDays.push_back(std::move(day));
    }
    // Oldest first, so today comes last.
    for (int offset = -6; offset <= 0; ++offset) {
        if (auto day = sampleV394CompletionDay(offset, calendar, today, dayKeyFormatter)) {
            sample.recentCompletionDays.push_back(std::move(*day));
        }
    }
    // Fixed figures, not sums of the completion days above.
    sample.recentCompletionCategories = {
        {v394NoCategoryName(), 15}, {"Personal", 7}, {"Work", 6}, {"Birthday", 4}, {"Study", 2}};
    return sample;
}

}  // namespace quillet
