// The week widgets' render for 30-day documents of 100, 2,000 and 10,000 tasks: the large and the medium week
// view resolved at their widget sizes, as the widget service draws them on every reload. Each render walks the
// document once for the selected day's rows and once per strip day for its task mark. Beside them the cost of one
// copy of the document, which the entry view makes when it reads the document from the reader's cache.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Resolve.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeek22001View.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/DocumentsBySize.h"
#include "bench/support/RatioReporter.h"

namespace {

using namespace quillet;
namespace UI = Platform::UI;

const int kSizes[] = {100, 2000, 10000};

template <typename WeekView>
void renderWeekView(benchmark::State& state, UI::Size size) {
    auto style = std::make_shared<ZVWidgetStyleModel>();
    style->skinId = "blue";
    const auto environment = UI::EnvironmentValues::fromEnvironment();
    const auto view = UI::Embed(WeekView{.widgetStyleModel = style,
                                         .widgetModelArrModel = bench::documentsBySize().at(int(state.range(0))),
                                         .currentDay = "2026/03/15",
                                         .weekShowString = "Today"});
    for (auto _ : state) benchmark::DoNotOptimize(UI::resolve(view, size, environment));
}

void BM_LargeWeekView(benchmark::State& state) {
    renderWeekView<ZuvoLargeWeek23001View>(state, {338, 354});
}

void BM_MediumWeekView(benchmark::State& state) {
    renderWeekView<ZuvoMediumWeek22001View>(state, {338, 158});
}

BENCHMARK(BM_LargeWeekView)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MediumWeekView)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench::copyOneDocument)
    ->Name("BM_OneCopyOfTheDocument")
    ->Arg(100)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    bench::fillDocumentsBySize(kSizes);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s | %12s %12s %12s | %12s\n", "tasks", "large us", "medium us", "copy us", "large/copy");
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        double large = time("BM_LargeWeekView"), medium = time("BM_MediumWeekView"),
               copy = time("BM_OneCopyOfTheDocument");
        std::printf("%8d | %12.2f %12.2f %12.2f | %12.3f\n", count, large, medium, copy, copy > 0 ? large / copy : 0.0);
    }
    std::filesystem::remove_all(*Platform::Environment::current().sharedContainer);
    return 0;
}
