// The medium list's timeline (12001: the provider's call and its entry view resolved at the widget's size, as one
// request of the extension) on generated containers of 1,000, 10,000 and 50,000 tasks, beside its floor: reading
// the documents the timeline reads (today's and the 30-day document) with a bare simdjson pass over each. The table
// printed at the end gives timeline / floor. Each timeline appends its usage event to the app group's log, which the
// phone app empties: the log is emptied between timelines (outside the time), so that every one appends to a short
// log as a widget does, not to one of thousands of events.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/UI/Resolve.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/WidgetBuriedEvent.h"
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoMedium12001Widget.h"
#include "bench/support/BareJSONPass.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/GeneratedContainer.h"
#include "bench/support/RatioReporter.h"

namespace {

using namespace quillet;
namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

const int kSizes[] = {1000, 10000, 50000};

std::filesystem::path& root() {
    static std::filesystem::path path;
    return path;
}

// Makes the generated container of this size the extension's app group.
void use(int count) {
    auto& env = Platform::Environment::current();
    env.sharedContainer = root() / std::to_string(count);
    env.isExtension = true;
    resetAppGroupForTesting();
}

void BM_Timeline12001(benchmark::State& state) {
    use(int(state.range(0)));
    const auto configuration = ZuvoMedium12001Widget().body();
    const auto intent = makeConfigurationIntent(*configuration.intentType);
    const auto environment = UI::EnvironmentValues::fromEnvironment();
    for (auto _ : state) {
        Platform::RequestScope request;
        configuration.provider->getTimeline(*intent, {}, [&](WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline) {
            benchmark::DoNotOptimize(UI::resolve(timeline.entries.at(0).view, {338, 158}, environment));
        });
        state.PauseTiming();
        appGroupDefaults().remove(kWidgetBuriedEventsKey);
        state.ResumeTiming();
    }
}

void BM_BareDocuments(benchmark::State& state) {
    use(int(state.range(0)));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        for (const char* name : {kWidgetTodayTaskJsonFileName, kWidget30TaskJsonFileName}) {
            benchmark::DoNotOptimize(bench::barePass(parser, appGroupContainerURL() / name));
        }
    }
}

BENCHMARK(BM_Timeline12001)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDocuments)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    root() = *Platform::Environment::current().sharedContainer;
    for (int count : kSizes) bench::writeGeneratedContainer(root() / std::to_string(count), count);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s | %12s %12s | %15s\n", "tasks", "timeline ms", "floor ms", "timeline/floor");
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        double timeline = time("BM_Timeline12001"), floor = time("BM_BareDocuments");
        std::printf("%8d | %12.3f %12.3f | %15.2f\n", count, timeline, floor, floor > 0 ? timeline / floor : 0.0);
    }
    std::filesystem::remove_all(root());
    return 0;
}
