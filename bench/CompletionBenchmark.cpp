// One completion from a widget (finishing, then re-opening, one task: one read of each of the five task documents
// and the projection, with the metadata, and of the month-33002 source, each changed document copied with its row
// and counts replaced, the journal, the pending candidate and the update-time settings in one settings write, and
// the renames) on containers of 1,000, 10,000 and 50,000 tasks, beside the floor of the same work: the bare atomic
// rewrites of the same six files.
// The completion runs twice: with its five document reads side by side (as the extension does) and with every read on
// the calling thread, to show what the threads save. The table printed at the end gives both, and completion / bare
// rewrites, per size.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "Platform/Foundation/ConcurrentWork.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TaskDocumentGenerator.h"

namespace {

using namespace quillet;

const int kSizes[] = {1000, 10000, 50000};

struct Container {
    std::map<std::string, std::string> files;  // file name to its bytes
    int64_t taskCreateTime = 0;                // an open task of the documents
};

std::map<int, Container>& containers() {
    static std::map<int, Container> all;
    return all;
}

void install(int count) {
    static int installed = -1;
    if (installed == count) return;
    for (const auto& [name, bytes] : containers().at(count).files) {
        if (!Platform::Files::writeAtomically(appGroupContainerURL() / name, bytes)) std::abort();
    }
    appGroupDefaults().remove("ZVAchievementFeedbackPendingCompletions");
    installed = count;
}

void BM_Completion(benchmark::State& state) {
    int count = int(state.range(0));
    install(count);
    auto& center = Platform::WidgetKit::WidgetCenter::shared();
    bool finish = true;
    for (auto _ : state) {
        if (!WidgetManager::updateTaskFinishedInAllWidgetCaches(containers().at(count).taskCreateTime, 0, finish)) {
            state.SkipWithError("the completion failed");
            break;
        }
        finish = !finish;
        center.takeRequests();
    }
}

void BM_CompletionOneThread(benchmark::State& state) {
    Platform::ConcurrentWork::setThreadsAllowed(false);
    BM_Completion(state);
    Platform::ConcurrentWork::setThreadsAllowed(true);
}

void BM_BareRewrites(benchmark::State& state) {
    int count = int(state.range(0));
    install(count);
    const auto& files = containers().at(count).files;
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) {
            benchmark::DoNotOptimize(Platform::Files::writeAtomically(appGroupContainerURL() / name, bytes));
        }
    }
}

BENCHMARK(BM_Completion)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionOneThread)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRewrites)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

Container makeContainer(int count, int64_t today) {
    auto document = bench::generatedTaskDocument(count, today);
    Container container;
    for (const auto& row : document.widgetModelArr) {
        if (!row.isFinish && !row.isLocalCalendarEvent && !row.eventID && row.triggerTime >= today) {
            container.taskCreateTime = row.createTime;
            break;
        }
    }
    auto bytes = Platform::JSON::encodeString(document);
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) container.files[name] = bytes;

    ZVWidgetV394Projection projection;
    projection.todayKey = WidgetManager::todayDayKey();
    for (const auto& row :
         WidgetManager::v394DayTasks(document.widgetModelArr, Platform::Environment::current().now())) {
        projection.todayTasks.push_back({.title = row.title.value_or(""),
                                         .triggerTime = row.triggerTime,
                                         .occurrenceTriggerTime = row.effectiveTime(),
                                         .createTime = row.createTime,
                                         .isFinished = row.isFinish,
                                         .categoryName = row.categoryName.value_or("")});
    }
    container.files[kWidgetV394ProjectionFileName] = Platform::JSON::encodeString(projection);
    return container;
}

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    int64_t today = WidgetManager::dayRange(Platform::Environment::current().now()).first;
    for (int count : kSizes) containers()[count] = makeContainer(count, today);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s %12s | %14s %14s %14s | %18s\n", "tasks", "doc KiB", "completion ms", "one thread ms",
                "rewrites ms", "completion/rewrites");
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        double completion = time("BM_Completion"), oneThread = time("BM_CompletionOneThread");
        double bare = time("BM_BareRewrites");
        std::printf("%8d %12.1f | %14.3f %14.3f %14.3f | %18.2f\n", count,
                    double(containers().at(count).files.at(kWidgetTaskJsonFileName).size()) / 1024, completion,
                    oneThread, bare, bare > 0 ? completion / bare : 0.0);
    }
    std::filesystem::remove_all(*Platform::Environment::current().sharedContainer);
    return 0;
}
