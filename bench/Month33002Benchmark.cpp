// The month widget's month-33002 path for containers of 100, 2,000 and 10,000 tasks (a tenth of them repeating):
// - build: what the phone app's process does on a version change: read the source and the buckets, expand the
//   repeating tasks over the grid, publish the cache files and turn the document into render days;
// - serve: what the widget extension does on every timeline: read the published render projection.
// Peak memory is measured once per path and size in a child process, as the growth of the peak resident size
// over one call on a fresh thread.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/TaskDocumentGenerator.h"

namespace {

using namespace quillet;

const int kSizes[] = {100, 2000, 10000};

std::filesystem::path root() {
    static auto path = std::filesystem::temp_directory_path() / ("quillet-bench-33002-" + std::to_string(::getpid()));
    return path;
}

struct Input {
    size_t sourceBytes = 0;
    size_t bucketBytes = 0;  // all buckets
    size_t repeating = 0;
};

std::map<int, Input>& inputs() {
    static std::map<int, Input> all;
    return all;
}

// Points the environment at the container of this size.
void useContainer(int count, bool extension) {
    auto& env = Platform::Environment::current();
    auto container = root() / std::to_string(count);
    env.isExtension = extension;
    if (env.sharedContainer != container) {
        env.sharedContainer = container;
        resetAppGroupForTesting();
    }
}

void writeContainer(int count, int64_t today) {
    std::filesystem::create_directories(root() / std::to_string(count));
    useContainer(count, false);
    auto documents = bench::generatedMonth33002Documents(count, today);
    Input input;
    input.repeating = documents.source.repeatTasks.size();
    auto source = Platform::JSON::encodeString(documents.source);
    input.sourceBytes = source.size();
    WidgetManager::writeContainerText(source, kWidgetMonth33002SourceFileName);
    for (const auto& [month, bucket] : documents.buckets) {
        auto text = Platform::JSON::encodeString(bucket);
        input.bucketBytes += text.size();
        WidgetManager::writeContainerText(text, kWidgetMonth33002BucketPrefix + month + ".json");
    }
    appGroupDefaults().set("currentFristWeekType", 2);
    appGroupDefaults().set("widgetMonth33002LocalCalendarUpdateTime", 1);
    inputs()[count] = input;
}

// A new data version: the memory cache and the published files no longer match, so the next call builds.
void invalidate() {
    static int64_t version = 1;
    appGroupDefaults().set("widgetMonth33002UpdateTime", ++version);
}

size_t serve() {
    return WidgetManager::month33002RenderDays(0, nullptr).size();
}

enum class Path { build, serve };

// Peak resident growth of one call in a child process, on a fresh thread (a first call on the smallest
// container maps the code and data pages every call touches).
int64_t measurePeak(int count, Path path) {
    return bench::peakGrowthInChild(
        [&] {
            useContainer(kSizes[0], false);
            invalidate();
            std::thread([] { serve(); }).join();
            useContainer(count, false);
            invalidate();
            if (path == Path::serve) {
                serve();
                useContainer(count, true);
            }
        },
        [] { benchmark::DoNotOptimize(serve()); });
}

std::map<std::pair<int, Path>, int64_t>& peaks() {
    static std::map<std::pair<int, Path>, int64_t> all;
    return all;
}

void addCounters(benchmark::State& state, int count, Path path) {
    const auto& input = inputs().at(count);
    state.counters["repeating"] = double(input.repeating);
    state.counters["source_KiB"] = double(input.sourceBytes) / 1024;
    state.counters["buckets_KiB"] = double(input.bucketBytes) / 1024;
    state.counters["peak_KiB"] = double(peaks().at({count, path})) / 1024;
}

void BM_Month33002Build(benchmark::State& state) {
    int count = int(state.range(0));
    useContainer(count, false);
    for (auto _ : state) {
        state.PauseTiming();
        invalidate();
        state.ResumeTiming();
        benchmark::DoNotOptimize(serve());
    }
    addCounters(state, count, Path::build);
}

void BM_Month33002ServeInExtension(benchmark::State& state) {
    int count = int(state.range(0));
    useContainer(count, false);
    invalidate();
    serve();  // publishes the render projection
    useContainer(count, true);
    for (auto _ : state) benchmark::DoNotOptimize(serve());
    addCounters(state, count, Path::serve);
}

BENCHMARK(BM_Month33002Build)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Month33002ServeInExtension)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    auto& env = Platform::Environment::current();
    env.timeZone = "Europe/Berlin";
    env.fixedNow = Platform::Date{1773568800};  // Sunday 2026-03-15 10:00 UTC
    int64_t today = WidgetManager::dayRange(env.now()).first;
    for (int count : kSizes) writeContainer(count, today);
    for (int count : kSizes) {
        for (Path path : {Path::build, Path::serve}) peaks()[{count, path}] = measurePeak(count, path);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root());
    return 0;
}
