// Occurrences of a repeating task, per rule family, as the month builder and the completion path expand them.
#include <benchmark/benchmark.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Expansion.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {
namespace {

// Reads the text as Berlin wall-clock time whatever zone the environment holds, so 2025-01-01
// 00:00:00 becomes 2024-12-31 23:00 UTC. The parse result is dereferenced directly, so the text
// must match the pattern exactly.
int64_t at(const char* localDateTime) {
    return Platform::DateFormat::parse(localDateTime, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Europe/Berlin")->seconds();
}

// The base task starts on a Wednesday almost a year before the 2025 range, so an expansion has to
// get past the earlier occurrences before it lists any. Callers set the rule fields on the
// returned copy.
ZVWidgetMonth33002TaskModel task(int64_t repeatType, int64_t interval = 1) {
    ZVWidgetMonth33002TaskModel t;
    t.title = "Benchmark";
    t.repeatType = repeatType;
    t.repeatIntervalCount = interval;
    t.triggerTime = at("2024-01-03 08:30:00");
    return t;
}

// The environment gets the same zone that at() parses in, so the range bounds are local midnights
// for the expansion too. Parsing and setup stay outside the timed loop, and the counter reports
// the occurrences of one expansion, not their sum over the iterations.
void expand(benchmark::State& state, const ZVWidgetMonth33002TaskModel& t, const char* fromDate, const char* toDate) {
    auto& env = Platform::Environment::current();
    env.timeZone = "Europe/Berlin";
    env.locale = "en_US";
    env.systemVersion = {17, 0};
    const int64_t from = at(fromDate);
    const int64_t to = at(toDate);
    size_t count = 0;
    for (auto _ : state) {
        auto occurrences = WidgetManager::repeatOccurrences(t, from, to);
        count = occurrences.size();
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["occurrences"] = double(count);
}

// Both bounds lie in winter time, so the range is exactly 365 days, with both clock changes of
// 2025 inside it.
void expandOneYear(benchmark::State& state, const ZVWidgetMonth33002TaskModel& t) {
    expand(state, t, "2025-01-01 00:00:00", "2026-01-01 00:00:00");
}

void Daily(benchmark::State& state) {
    expandOneYear(state, task(1));
}

void DailyWorkdays(benchmark::State& state) {
    auto t = task(1);
    t.repeatOnlyWorkDay = true;
    expandOneYear(state, t);
}

void WeeklyList(benchmark::State& state) {
    // The benchmark argument is the repeat interval, so the runs with 1 and 2 compare the same
    // weekday list at two spacings.
    auto t = task(2, state.range(0));
    t.repeatWeeklyString = "2,4,6";
    expandOneYear(state, t);
}

void MonthlyNthWeekday(benchmark::State& state) {
    auto t = task(3);
    t.repeatMonthType = 3;
    t.repeatWeekInMonth = "2,3";
    expandOneYear(state, t);
}

void MonthlyDayList(benchmark::State& state) {
    auto t = task(3);
    t.repeatMonthType = 2;
    t.repeatWeekInMonth = "days:1,15,L";
    t.repeatOnlyWorkDay = true;
    expandOneYear(state, t);
}

void Yearly(benchmark::State& state) {
    auto t = task(4);
    t.repeatMonthType = 2;
    t.repeatWeekInMonth = "yearDates:3-1,6-L,12-25";
    expandOneYear(state, t);
}

void HourlyWithWindow(benchmark::State& state) {
    auto t = task(5, 2);
    t.repeatSkipTimeRangeEnabled = true;
    t.repeatEndType = state.range(0);  // 2: the iterated walk, else fixed steps
    // High enough not to cut the list short: even one occurrence an hour from January 2024 to the
    // end of 2025 makes only about 17,500.
    t.repeatEndCounts = 100000;
    expandOneYear(state, t);
}

void ChineseMonthly(benchmark::State& state) {
    auto t = task(3);
    // The base trigger date, 2024-01-03, is the 22nd day of the eleventh lunar month, which is the
    // 11:22 in the rule.
    t.repeatWeekInMonth = "local:v1:chinese:4660:11:22:0";
    expandOneYear(state, t);
}

// Monthly (Arg 3) and yearly (Arg 4) tasks of a lunar or Hijri calendar created decades ago, over one month of 2025:
// the range listing (a task of 1950) and the month-33002 expansion of a month grid (a task of 1975; the documents
// hold no trigger times before 1970). The walk starts near the range, so the cost does not grow with the age.
ZVWidgetMonth33002TaskModel oldLocalRuleTask(const benchmark::State& state, const char* triggerTime,
                                             const char* const (&rules)[3]) {
    // The first argument picks the rule text and the second is the repeat type, so both callers
    // must register their arguments in that order and pass three rules.
    auto t = task(state.range(1));
    t.triggerTime = at(triggerTime);
    t.repeatWeekInMonth = rules[state.range(0)];
    return t;
}

void LocalRuleFrom1950(benchmark::State& state) {
    static const char* const rules[] = {"local:v1:chinese:4587:3:15:0", "local:v1:korean:1950:3:15:0",
                                        "local:v1:hijri-civil:1369:7:15:0"};
    expand(state, oldLocalRuleTask(state, "1950-05-01 08:30:00", rules), "2025-01-01 00:00:00", "2025-02-01 00:00:00");
}

void Month33002LocalRuleFrom1975(benchmark::State& state) {
    static const char* const rules[] = {"local:v1:chinese:4612:3:15:0", "local:v1:korean:1975:3:15:0",
                                        "local:v1:hijri-civil:1395:4:15:0"};
    auto t = oldLocalRuleTask(state, "1975-05-01 08:30:00", rules);
    // This benchmark calls the month expansion itself instead of going through expand(), so it has
    // to set the zone and system version on its own.
    auto& env = Platform::Environment::current();
    env.timeZone = "Europe/Berlin";
    env.systemVersion = {17, 0};
    const int64_t from = at("2024-12-30 00:00:00");
    // Monday 2024-12-30 to Monday 2025-02-10 is 42 days, the six weeks of a grid around January
    // 2025; the end is set one second past that last midnight.
    const int64_t to = at("2025-02-10 00:00:00") + 1;
    size_t rows = 0;
    for (auto _ : state) {
        // Starting from zero in each iteration keeps the counter at the rows of a single
        // expansion.
        rows = 0;
        WidgetManager::expandMonth33002RepeatTask(t, from, to, [&](ZVWidgetModel&&) { ++rows; });
    }
    state.counters["rows"] = double(rows);
}

void KoreanMonthly(benchmark::State& state) {
    auto t = task(3);
    t.repeatWeekInMonth = "local:v1:korean:2023:11:22:0";
    expandOneYear(state, t);
}

void HijriYearly(benchmark::State& state) {
    auto t = task(4);
    t.repeatWeekInMonth = state.range(0) ? "local:v1:hijri-saudi:1445:6:21:0" : "local:v1:hijri-kuwaiti:1445:6:21:0";
    expandOneYear(state, t);
}

BENCHMARK(Daily);
BENCHMARK(DailyWorkdays);
BENCHMARK(WeeklyList)->Arg(1)->Arg(2);
BENCHMARK(MonthlyNthWeekday);
BENCHMARK(MonthlyDayList);
BENCHMARK(Yearly);
BENCHMARK(HourlyWithWindow)->Arg(0)->Arg(2);
BENCHMARK(ChineseMonthly);
// Three rules times two repeat types give six runs.
BENCHMARK(LocalRuleFrom1950)->ArgsProduct({{0, 1, 2}, {3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(Month33002LocalRuleFrom1975)->ArgsProduct({{0, 1, 2}, {3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(KoreanMonthly);
BENCHMARK(HijriYearly)->Arg(1)->Arg(0);

}  // namespace
}  // namespace quillet
