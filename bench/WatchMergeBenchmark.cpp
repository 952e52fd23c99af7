// The watch's full sync inside one process: a phone payload of 1,000, 5,000 and 20,000 tasks (with subtasks and
// repeat rules) merged as the watch merges a "processed_data" text (decodeAndMergeFullSync) into an empty store and
// into a store that holds the same tasks in an older state (every task updated), beside the floor of the same work:
// the payload decoded and its rows inserted bare into SQLite in one transaction. The table printed at the end gives
// the times and the peak memory growth of each, and each merge's ratio to the floor. The whole programs are
// measured by bench/WatchFullSyncBenchmark.

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Environment.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/WatchPayload.h"

namespace {

using namespace quillet;

const int kSizes[] = {1000, 5000, 20000};

std::filesystem::path root() {
    static auto path = std::filesystem::temp_directory_path() / ("quillet-watch-bench-" + std::to_string(::getpid()));
    return path;
}

struct Payloads {
    std::string older;  // the store's state for the merge into a full store
    std::string newer;
};

std::map<int, Payloads>& payloads() {
    static std::map<int, Payloads> all;
    return all;
}

// Points the watch's store at the directory (its container loads at the next use), as the program's --store does.
void useStore(const std::filesystem::path& directory) {
    auto& env = Platform::Environment::current();
    env.isExtension = false;
    env.homeDirectory = directory;
    env.applicationSupportDirectories = {directory};
}

void freshStore(const std::string& name) {
    auto directory = root() / name;
    std::filesystem::remove_all(directory);
    useStore(directory);
    persistentContainer();
}

void settle() {
    WatchWork::waitUntilIdle(std::chrono::seconds(60));
    Platform::DispatchQueue::main().waitUntilIdle();
}

// Merges the text as the watch merges a "processed_data" payload.
void decodeAndMerge(std::string json) {
    auto manager = MessageManager::make();
    decodeAndMergeFullSync(std::move(json), *manager);
    settle();
}

// A store holding the older payload, copied into place for each merge into a full store.
std::filesystem::path fullStoreTemplate(int count) {
    auto directory = root() / ("full-template-" + std::to_string(count));
    if (!std::filesystem::exists(directory)) {
        freshStore("full-template-" + std::to_string(count));
        decodeAndMerge(payloads().at(count).older);
        freshStore("none");  // lets the template go, its log written into its file
    }
    return directory / "WatchTaskModel.sqlite";
}

void fullStore(int count) {
    auto source = fullStoreTemplate(count);
    auto directory = root() / "full";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::filesystem::copy_file(source, directory / "WatchTaskModel.sqlite");
    useStore(directory);
    persistentContainer();
}

// The floor: the rows the merge writes (tasks, subtasks, repeat rules), inserted in one transaction.
void bareInsert(const std::string& json) {
    auto document = decodeWatchDocument<ZVWatchCacheModelArrModel>(json);
    auto file = root() / "bare.sqlite";
    std::filesystem::remove(file);
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    std::string columns = "Z_PK INTEGER PRIMARY KEY";
    std::string marks = "?";
    for (int c = 0; c < 40; ++c) {
        columns += ", c" + std::to_string(c) + (c % 3 ? " INTEGER" : " TEXT");
        marks += ",?";
    }
    db.exec("CREATE TABLE task (" + columns + ")");
    db.exec("CREATE TABLE sub (Z_PK INTEGER PRIMARY KEY, text TEXT, done INTEGER, idx INTEGER, parent INTEGER)");
    db.exec("CREATE TABLE rule (Z_PK INTEGER PRIMARY KEY, type INTEGER, interval INTEGER, week TEXT)");
    SQLite::Transaction transaction(db);
    SQLite::Statement task(db, "INSERT INTO task VALUES (" + marks + ")");
    SQLite::Statement sub(db, "INSERT INTO sub VALUES (?,?,?,?,?)");
    SQLite::Statement rule(db, "INSERT INTO rule VALUES (?,?,?,?)");
    int64_t key = 1;
    for (const auto& t : document->widgetModelArr) {
        task.bind(1, key);
        for (int c = 0; c < 40; ++c) {
            if (c % 3) {
                task.bind(c + 2, t.createTime + c);
            } else {
                task.bind(c + 2, t.title.value_or(""));
            }
        }
        task.exec();
        task.reset();
        for (const auto& s : t.subTaskList.value_or(std::vector<ZVWatchCacheSubTaskModel>{})) {
            sub.bind(1, ++key);
            sub.bind(2, s.subTaskText.value_or(""));
            sub.bind(3, s.isSubTaskFinish ? 1 : 0);
            sub.bind(4, s.index);
            sub.bind(5, key);
            sub.exec();
            sub.reset();
        }
        if (t.repeatCondition) {
            rule.bind(1, ++key);
            rule.bind(2, t.repeatCondition->repeatType);
            rule.bind(3, t.repeatCondition->intervalCount);
            rule.bind(4, t.repeatCondition->weekInMonth.value_or(""));
            rule.exec();
            rule.reset();
        }
        ++key;
    }
    transaction.commit();
}

void BM_MergeIntoEmptyStore(benchmark::State& state) {
    const auto& json = payloads().at(int(state.range(0))).newer;
    for (auto _ : state) {
        state.PauseTiming();
        freshStore("empty");
        std::string text = json;
        state.ResumeTiming();
        decodeAndMerge(std::move(text));
    }
}

void BM_MergeIntoFullStore(benchmark::State& state) {
    int count = int(state.range(0));
    const auto& json = payloads().at(count).newer;
    for (auto _ : state) {
        state.PauseTiming();
        fullStore(count);
        std::string text = json;
        state.ResumeTiming();
        decodeAndMerge(std::move(text));
    }
}

void BM_BareInsert(benchmark::State& state) {
    const auto& json = payloads().at(int(state.range(0))).newer;
    for (auto _ : state) bareInsert(json);
}

BENCHMARK(BM_MergeIntoEmptyStore)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeIntoFullStore)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsert)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

double mebibytes(int64_t bytes) {
    return bytes < 0 ? -1 : double(bytes) / (1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    std::filesystem::create_directories(root());
    for (int count : kSizes) payloads()[count] = {bench::watchPayload(count, 100), bench::watchPayload(count, 200)};
    for (int count : kSizes) fullStoreTemplate(count);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s %10s | %10s %10s %10s | %9s %9s %9s | %11s %11s %11s %11s\n", "tasks", "JSON KiB", "empty ms",
                "full ms", "bare ms", "empty MiB", "full MiB", "bare MiB", "empty/bare", "full/bare", "empty/bare",
                "full/bare");
    std::printf("%8s %10s | %32s | %29s | %23s %23s\n", "", "", "", "", "time", "peak memory");
    std::fflush(stdout);  // the children that measure memory must not print it again
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        const auto& json = payloads().at(count).newer;
        std::string text;
        double empty = mebibytes(bench::peakGrowthInChild(
            [&] {
                freshStore("peak-empty");
                text = json;
            },
            [&] { decodeAndMerge(std::move(text)); }));
        double full = mebibytes(bench::peakGrowthInChild(
            [&] {
                fullStore(count);
                text = json;
            },
            [&] { decodeAndMerge(std::move(text)); }));
        double bare = mebibytes(bench::peakGrowthInChild([] {}, [&] { bareInsert(json); }));
        double emptyTime = time("BM_MergeIntoEmptyStore"), fullTime = time("BM_MergeIntoFullStore");
        double bareTime = time("BM_BareInsert");
        std::printf("%8d %10.1f | %10.2f %10.2f %10.2f | %9.1f %9.1f %9.1f | %11.2f %11.2f %11.2f %11.2f\n", count,
                    double(json.size()) / 1024, emptyTime, fullTime, bareTime, empty, full, bare, emptyTime / bareTime,
                    fullTime / bareTime, empty / bare, full / bare);
        std::fflush(stdout);
    }
    settle();
    std::filesystem::remove_all(root());
    std::filesystem::remove_all(*Platform::Environment::current().sharedContainer);
    return 0;
}
