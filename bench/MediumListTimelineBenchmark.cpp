// The medium list's timeline (12001: the provider's call and its entry view resolved at the widget's size, as one
// request of the extension) on generated containers of 1,000, 10,000 and 50,000 tasks, beside its floor: reading
// the documents the timeline reads (today's and the 30-day document) with a bare simdjson pass over each. The table
// printed at the end gives timeline / floor from the medians, and the same measured in 60 back-to-back pairs. Each
// timeline appends its usage event to the app group's log, which the phone app empties: the log is emptied between
// timelines (outside the time), so that every one appends to a short log as a widget does, not to one of thousands of
// events.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/UI/Resolve.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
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

// One timeline of the widget, as the extension runs it for one request.
class Timeline {
public:
    Timeline()
        : configuration_(ZuvoMedium12001Widget().body()),
          intent_(makeConfigurationIntent(*configuration_.intentType)),
          environment_(UI::EnvironmentValues::fromEnvironment()) {}

    void run() {
        Platform::RequestScope request;
        configuration_.provider->getTimeline(*intent_, {}, [&](WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline) {
            benchmark::DoNotOptimize(UI::resolve(timeline.entries.at(0).view, {338, 158}, environment_));
        });
    }

private:
    WidgetKit::WidgetConfiguration configuration_;
    std::unique_ptr<Platform::Intents::Intent> intent_;
    UI::EnvironmentValues environment_;
};

void emptyUsageLog() {
    appGroupDefaults().remove(kWidgetBuriedEventsKey);
}

void bareDocuments(simdjson::ondemand::parser& parser) {
    for (const char* name : {kWidgetTodayTaskJsonFileName, kWidget30TaskJsonFileName}) {
        benchmark::DoNotOptimize(bench::barePass(parser, appGroupContainerURL() / name));
    }
}

void BM_Timeline12001(benchmark::State& state) {
    use(int(state.range(0)));
    Timeline timeline;
    for (auto _ : state) {
        timeline.run();
        state.PauseTiming();
        emptyUsageLog();
        state.ResumeTiming();
    }
}

void BM_BareDocuments(benchmark::State& state) {
    use(int(state.range(0)));
    simdjson::ondemand::parser parser;
    for (auto _ : state) bareDocuments(parser);
}

// The timeline and its floor measured in pairs, one right after the other (each first in half of the pairs): the
// medians of the two times and of the pairs' ratios. On a shared machine whose speed drifts during a run, the two
// halves of a pair see the same machine.
struct Paired {
    double timeline = 0, floor = 0, ratio = 0;
};

Paired paired(int count) {
    use(count);
    Timeline timeline;
    simdjson::ondemand::parser parser;
    auto milliseconds = [](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> times, floors, ratios;
    for (int i = 0; i < 60; ++i) {
        double floor = i % 2 ? milliseconds([&] { bareDocuments(parser); }) : 0;
        const double time = milliseconds([&] { timeline.run(); });
        if (i % 2 == 0) floor = milliseconds([&] { bareDocuments(parser); });
        emptyUsageLog();
        times.push_back(time);
        floors.push_back(floor);
        ratios.push_back(time / floor);
    }
    auto median = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return {median(times), median(floors), median(ratios)};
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

    std::printf("\n%8s | %12s %12s | %15s | %12s %12s %15s\n", "tasks", "timeline ms", "floor ms", "timeline/floor",
                "paired: ms", "floor ms", "median ratio");
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        double timeline = time("BM_Timeline12001"), floor = time("BM_BareDocuments");
        if (timeline <= 0 || floor <= 0) continue;  // filtered out
        const auto pairs = paired(count);
        std::printf("%8d | %12.3f %12.3f | %15.2f | %12.3f %12.3f %15.2f\n", count, timeline, floor, timeline / floor,
                    pairs.timeline, pairs.floor, pairs.ratio);
    }
    std::filesystem::remove_all(root());
    return 0;
}
