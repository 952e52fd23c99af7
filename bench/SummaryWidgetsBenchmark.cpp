// The four summary widgets' timelines with their entry views resolved at the widget's size, for projections of
// 100, 2,000 and 10,000 of today's tasks (and as many spread over the week and the completion days): the work the
// widget service waits on for each timeline of 11004, 22002, 42003 and 42004.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/JSONFields.h"
#include "Platform/UI/Resolve.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002Widget.h"
#include "bench/support/BenchEnvironment.h"

namespace {

using namespace quillet;
namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

constexpr int64_t kToday = 1773529200;  // 2026-03-15 00:00 in Berlin

// Builds the same projection for a given count on every call, so runs of one size are comparable.
// The day key and kToday name the same date and have to change together.
ZVWidgetV394Projection projection(int count) {
    ZVWidgetV394Projection p;
    p.todayKey = "20260315";
    const char* categories[] = {"Work", "Home", "Study", "Health", "Errands", "Reading", "Music"};
    for (int i = 0; i < count; ++i) {
        // The minute wraps at 1440, which keeps every trigger inside the day: task 1440 is back at
        // midnight, and with 10,000 tasks six or seven share a minute. The creation times still
        // differ for each task.
        p.todayTasks.push_back({.title = "Task " + std::to_string(i),
                                .triggerTime = kToday + 60 * (i % 1440),
                                .occurrenceTriggerTime = kToday + 60 * (i % 1440),
                                .createTime = 1700000000000 + i,
                                .isFinished = i % 3 == 0,
                                .categoryName = categories[i % 7]});
    }
    // The days run forward from the 15th to the 21st, so adding to the day key stays within March.
    // Berlin has no clock change in these days or in the six before them, so steps of 86400
    // seconds land on local midnights.
    for (int day = 0; day < 7; ++day) {
        ZVWidgetV394WeekDay week{.dayKey = std::to_string(20260315 + day),
                                 .timestamp = kToday + 86400 * day,
                                 .day = std::to_string(15 + day),
                                 .isToday = day == 0};
        // Multiplying before dividing makes the slices meet without gaps or overlap and cover all
        // tasks: for 100 they begin at 0, 14, 28, 42, 57, 71 and 85, and the last ends at 100.
        week.tasks.assign(p.todayTasks.begin() + count * day / 7, p.todayTasks.begin() + count * (day + 1) / 7);
        p.weekDays.push_back(std::move(week));
        // Completion days run backwards from today. Both divisions round down: 2,000 tasks give a
        // total of 285 and 40 in each category.
        ZVWidgetV394CompletionDay done{.timestamp = kToday - 86400 * day, .total = count / 7};
        for (int c = 0; c < 7; ++c) done.categoryCounts[categories[c]] = count / 49;
        p.recentCompletionDays.push_back(std::move(done));
    }
    return p;
}

// The container has to be set up first, because the path is taken from it. The output stream is a
// temporary, so the file is flushed and closed before the function returns and a provider can read
// it.
void writeProjection(int count) {
    bench::useBenchmarkContainer();
    resetAppGroupForTesting();
    auto path = *Platform::Environment::current().sharedContainer / kWidgetV394ProjectionFileName;
    std::filesystem::remove(path);
    std::ofstream(path) << Platform::JSON::encodeString(projection(count));
}

template <typename Widget>
void BM_Timeline(benchmark::State& state, UI::Size size) {
    // The file is written before the timed loop, so encoding it is not measured. Google Benchmark
    // may call the function several times while it settles the iteration count, and each call
    // writes the projection anew.
    writeProjection(int(state.range(0)));
    const auto configuration = Widget().body();
    // The intent type is dereferenced, so this template fits only widgets whose configuration
    // names one.
    const auto intent = makeConfigurationIntent(*configuration.intentType);
    const auto environment = UI::EnvironmentValues::fromEnvironment();
    for (auto _ : state) {
        configuration.provider->getTimeline(*intent, {}, [&](WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline) {
            // Resolving inside the completion handler uses the entry while the timeline is alive.
            // The access is checked, so a timeline without entries throws instead of passing as a
            // fast run.
            benchmark::DoNotOptimize(UI::resolve(timeline.entries.at(0).view, size, environment));
        });
    }
}

void BM_TodayNext11004(benchmark::State& state) {
    BM_Timeline<ZuvoTodayNext11004Widget>(state, {158, 158});
}
void BM_WeekView22002(benchmark::State& state) {
    BM_Timeline<ZuvoWeekView22002Widget>(state, {338, 158});
}
void BM_TaskCompletions42003(benchmark::State& state) {
    BM_Timeline<ZuvoTaskCompletions42003Widget>(state, {338, 158});
}
void BM_DailyInspiration42004(benchmark::State& state) {
    BM_Timeline<ZuvoDailyInspiration42004Widget>(state, {338, 158});
}

// The argument is the task count handed to projection().
BENCHMARK(BM_TodayNext11004)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekView22002)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskCompletions42003)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyInspiration42004)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
