// Walking the general task document through its reader (the file read as a stream, one row decoded at a time into
// a record, the finished-today rule, each row counted), beside the floor (reading the file and a bare On-Demand
// pass touching every value) and the usual choice (reading the file into an nlohmann tree).
//
// Time comes from Google Benchmark; the ratio table printed at the end divides by the bare pass. Peak memory is
// measured once per method and size in a child process, on a fresh thread (so no parser buffers are reused), as
// the growth of the peak resident size over one load. mem_goal is the peak over 2 x document + records: the
// streamed reader's peak does not grow with the document (far below 1 for large ones).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/wait.h>
#include <unistd.h>

#include <simdjson.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "bench/support/BareJSONPass.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TaskDocumentGenerator.h"

namespace {

using namespace quillet;

const int kSizes[] = {100, 2000, 10000, 50000};

std::filesystem::path documentPath() {
    return appGroupContainerURL() / kWidgetTaskJsonFileName;
}

struct Sample {
    std::string bytes;
    size_t records = 0;
};

std::map<int, Sample>& samples() {
    static std::map<int, Sample> all;
    return all;
}

// Puts the document of this size in place as the reader's file.
void install(int count) {
    static int installed = -1;
    if (installed == count) return;
    if (!Platform::Files::writeAtomically(documentPath(), samples().at(count).bytes)) std::abort();
    installed = count;
}

uint64_t barePass(simdjson::ondemand::parser& parser) {
    return bench::barePass(parser, documentPath());
}

size_t treeParse() {
    auto bytes = Platform::Files::read(documentPath());
    if (!bytes) std::abort();
    return nlohmann::json::parse(*bytes).size();
}

size_t readerLoad() {
    struct Count {
        size_t rows = 0;
        void add(const ZVWidgetModel&) { ++rows; }
    };
    return WidgetManager::loadWidgetTaskModel().collect(Count{}).rows;
}

enum class Method { reader, bare, tree };

void loadOnce(Method method) {
    if (method == Method::reader) {
        benchmark::DoNotOptimize(readerLoad());
    } else if (method == Method::bare) {
        simdjson::ondemand::parser parser;
        benchmark::DoNotOptimize(barePass(parser));
    } else {
        benchmark::DoNotOptimize(treeParse());
    }
}

// Peak resident growth of one load in a child process, on a fresh thread. A first load of the smallest
// document on another thread maps the shared code and data pages a load touches (small, so that it leaves the
// allocator's large-block threshold as it was); its memory is released before the measured load.
int64_t measurePeak(int count, Method method) {
    return bench::peakGrowthInChild(
        [&] {
            install(kSizes[0]);
            std::thread([method] { loadOnce(method); }).join();
            install(count);
        },
        [method] { loadOnce(method); });
}

std::map<std::pair<int, Method>, int64_t>& peaks() {
    static std::map<std::pair<int, Method>, int64_t> all;
    return all;
}

void addMemoryCounters(benchmark::State& state, int count, Method method) {
    const auto& sample = samples().at(count);
    int64_t peak = peaks().at({count, method});
    state.counters["doc_KiB"] = double(sample.bytes.size()) / 1024;
    state.counters["records_KiB"] = double(sample.records) / 1024;
    state.counters["peak_KiB"] = double(peak) / 1024;
    state.counters["mem_goal"] = double(peak) / double(2 * sample.bytes.size() + sample.records);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.bytes.size()));
}

void BM_Reader(benchmark::State& state) {
    int count = int(state.range(0));
    install(count);
    for (auto _ : state) benchmark::DoNotOptimize(readerLoad());
    addMemoryCounters(state, count, Method::reader);
}

void BM_BareSimdjson(benchmark::State& state) {
    int count = int(state.range(0));
    install(count);
    simdjson::ondemand::parser parser;
    for (auto _ : state) benchmark::DoNotOptimize(barePass(parser));
    addMemoryCounters(state, count, Method::bare);
}

void BM_NlohmannTree(benchmark::State& state) {
    int count = int(state.range(0));
    install(count);
    for (auto _ : state) benchmark::DoNotOptimize(treeParse());
    addMemoryCounters(state, count, Method::tree);
}

BENCHMARK(BM_Reader)->Arg(100)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSimdjson)->Arg(100)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannTree)->Arg(100)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    int64_t today = WidgetManager::dayRange(Platform::Environment::current().now()).first;
    for (int count : kSizes) {
        auto document = bench::generatedTaskDocument(count, today);
        samples()[count] = {Platform::JSON::encodeString(document), bench::recordBytes(document)};
    }
    for (int count : kSizes) {
        for (Method method : {Method::reader, Method::bare, Method::tree}) {
            peaks()[{count, method}] = measurePeak(count, method);
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s %10s | %12s %12s | %12s %12s %12s | %9s\n", "tasks", "doc KiB", "reader/bare", "tree/bare",
                "peak reader", "peak bare", "peak tree", "mem goal");
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        double bare = time("BM_BareSimdjson");
        const auto& sample = samples().at(count);
        auto kib = [](int64_t bytes) { return double(bytes) / 1024; };
        int64_t peakReader = peaks().at({count, Method::reader});
        std::printf("%8d %10.1f | %12.2f %12.2f | %10.1fKi %10.1fKi %10.1fKi | %9.2f\n", count,
                    kib(int64_t(sample.bytes.size())), bare > 0 ? time("BM_Reader") / bare : 0,
                    bare > 0 ? time("BM_NlohmannTree") / bare : 0, kib(peakReader),
                    kib(peaks().at({count, Method::bare})), kib(peaks().at({count, Method::tree})),
                    double(peakReader) / double(2 * sample.bytes.size() + sample.records));
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(*Platform::Environment::current().sharedContainer);
    return 0;
}
