// The entries of the present-month widgets (medium 32001, large 33001) with their entry views resolved at the
// widget's size, for month documents of 100, 2,000 and 10,000 tasks: what the widget service waits on for each
// of them after a day tap reloads every widget (a timeline adds a preload and a usage event to this). The month
// document is read once (the reader keeps it while its update time holds); each render copies it from the
// reader's cache, builds the grid, the week strip and the selected day's list, and draws them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/UI/Resolve.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33001Widget.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonthNew32001Widget.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TaskDocumentGenerator.h"

namespace {

using namespace quillet;
namespace UI = Platform::UI;

// The benchmark's container (set up first) holds one container per size.
std::filesystem::path containerOf(int count) {
    static const auto root = *Platform::Environment::current().sharedContainer;
    return root / std::to_string(count);
}

void useContainer(int count) {
    auto& env = Platform::Environment::current();
    static std::optional<int> current;
    if (current == count) return;
    current = count;
    env.sharedContainer = containerOf(count);
    resetAppGroupForTesting();
}

template <typename Widget>
void entryView(benchmark::State& state, UI::Size size) {
    useContainer(int(state.range(0)));
    const auto configuration = Widget().body();
    const auto environment = UI::EnvironmentValues::fromEnvironment();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UI::resolve(configuration.provider->placeholder({}).view, size, environment));
    }
}

void BM_Medium32001(benchmark::State& state) {
    entryView<ZuvoMediumMonthNew32001Widget>(state, {338, 158});
}
void BM_Large33001(benchmark::State& state) {
    entryView<ZuvoLargeMonthNew33001Widget>(state, {338, 354});
}

BENCHMARK(BM_Medium32001)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large33001)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    const auto root = *Platform::Environment::current().sharedContainer;
    const int64_t today = WidgetManager::dayRange(Platform::Environment::current().now()).first;
    for (int count : {100, 2000, 10000}) {
        std::filesystem::create_directories(containerOf(count));
        auto document = bench::generatedTaskDocument(count, today);
        Platform::Files::writeAtomically(containerOf(count) / "widgetMonthTaskJson.json",
                                         Platform::JSON::encodeString(document));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(root);
    return 0;
}
