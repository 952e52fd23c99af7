// The watch's full sync as a person waits for it: `quillet-phone serve --full` sends a task list of 5,000 and 20,000
// tasks (bench/support/WatchPayload.h: a third with two subtasks, a sixth repeating) over its socket, in chunks as
// the phone does, and `quillet-watch sync` takes it as its own process, into an empty store and into a store that
// holds every task in an older state. Beside each, the floor: quillet-watch-bare-insert reads the same payload with
// simdjson and writes the same rows into SQLite in one transaction, into an empty database and into one of the
// older rows. Each run is a whole process under /usr/bin/time; the table printed at the end gives the medians of
// its wall time, CPU time and peak resident memory, and the watch's ratio to the floor in each.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "bench/support/WatchPayload.h"

extern char** environ;

namespace {

using namespace quillet;

const int kSizes[] = {5000, 20000};

std::filesystem::path root() {
    static auto path =
        std::filesystem::temp_directory_path() / ("quillet-full-sync-bench-" + std::to_string(::getpid()));
    return path;
}

std::filesystem::path payloadFile(int count, bool older) {
    return root() / ((older ? "old-" : "new-") + std::to_string(count) + ".json");
}

// What /usr/bin/time says of one process.
struct Usage {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
    long peakKiB = 0;
};

// Starts the program with its output in the file; its id.
pid_t spawn(std::vector<std::string> args, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) std::abort();
    return pid;
}

void finish(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a program of the benchmark failed\n");
        std::abort();
    }
}

// Runs the program under /usr/bin/time and waits for it.
Usage timed(std::vector<std::string> args) {
    auto usageFile = root() / "usage.txt";
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%U %S %M", "-o", usageFile.string()});
    auto start = std::chrono::steady_clock::now();
    finish(spawn(args, "/dev/null"));
    Usage usage;
    usage.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double user = 0, system = 0;
    std::ifstream(usageFile) >> user >> system >> usage.peakKiB;
    usage.cpuSeconds = user + system;
    return usage;
}

// The watch's sync with a phone serving the payload, into the store directory; the watch's usage.
Usage watchSync(const std::filesystem::path& store, const std::filesystem::path& payload) {
    auto socket = root() / "phone.sock";
    auto phoneOutput = root() / "phone.out";
    pid_t phone = spawn({QUILLET_PHONE_EXECUTABLE, "serve", "--socket", socket.string(), "--full", payload.string()},
                        phoneOutput);
    // The watch starts once the phone listens with its plan queued.
    for (int wait = 0;; ++wait) {
        std::ifstream lines(phoneOutput);
        std::string first;
        if (std::getline(lines, first) && first.find("\"listening\"") != std::string::npos) break;
        if (wait == 6000) std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto usage = timed({QUILLET_WATCH_EXECUTABLE, "--store", store.string(), "sync", "--phone", socket.string()});
    finish(phone);
    return usage;
}

Usage bareInsert(const std::filesystem::path& database, const std::filesystem::path& payload) {
    return timed({QUILLET_BARE_INSERT_EXECUTABLE, payload.string(), database.string()});
}

std::filesystem::path watchStore(int count, bool older) {
    return root() / ((older ? "watch-older-" : "watch-empty-") + std::to_string(count));
}

std::filesystem::path bareDatabase(int count, bool older) {
    return root() / ((older ? "bare-older-" : "bare-empty-") + std::to_string(count)) / "bare.sqlite";
}

// The directory as its template left it: empty, or a copy of the template's files.
void reset(const std::filesystem::path& directory, const std::filesystem::path& templateDirectory) {
    std::filesystem::remove_all(directory);
    if (std::filesystem::exists(templateDirectory)) {
        std::filesystem::copy(templateDirectory, directory, std::filesystem::copy_options::recursive);
    } else {
        std::filesystem::create_directories(directory);
    }
}

std::filesystem::path templateOf(const std::filesystem::path& directory, bool older) {
    return older ? directory.string() + "-template" : directory.string() + "-none";
}

// The runs of each benchmark, by its name without the repetition.
std::map<std::string, std::vector<Usage>>& usages() {
    static std::map<std::string, std::vector<Usage>> all;
    return all;
}

std::string runName(const char* name, int count, bool older) {
    return std::string(name) + "/" + std::to_string(count) + "/" + (older ? "1" : "0");
}

void BM_WatchSync(benchmark::State& state) {
    int count = int(state.range(0));
    bool older = state.range(1) != 0;
    auto store = watchStore(count, older);
    for (auto _ : state) {
        reset(store, templateOf(store, older));
        auto usage = watchSync(store, payloadFile(count, false));
        state.SetIterationTime(usage.wallSeconds);
        usages()[runName("BM_WatchSync", count, older)].push_back(usage);
    }
}

void BM_BareInsert(benchmark::State& state) {
    int count = int(state.range(0));
    bool older = state.range(1) != 0;
    auto database = bareDatabase(count, older);
    for (auto _ : state) {
        reset(database.parent_path(), templateOf(database.parent_path(), older));
        auto usage = bareInsert(database, payloadFile(count, false));
        state.SetIterationTime(usage.wallSeconds);
        usages()[runName("BM_BareInsert", count, older)].push_back(usage);
    }
}

void sizesAndStores(benchmark::internal::Benchmark* b) {
    for (int count : kSizes) {
        for (int older : {0, 1}) b->Args({count, older});
    }
}

BENCHMARK(BM_WatchSync)
    ->Apply(sizesAndStores)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_BareInsert)
    ->Apply(sizesAndStores)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

template <typename Get>
double median(const std::vector<Usage>& runs, Get get) {
    std::vector<double> values;
    for (const auto& run : runs) values.push_back(get(run));
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::create_directories(root());
    // The payloads, and the stores holding every task in its older state, made by the same programs.
    for (int count : kSizes) {
        for (bool older : {false, true})
            std::ofstream(payloadFile(count, older)) << bench::watchPayload(count, older ? 100 : 200);
        auto store = watchStore(count, true);
        std::filesystem::create_directories(templateOf(store, true));
        watchSync(templateOf(store, true), payloadFile(count, true));
        auto database = bareDatabase(count, true);
        std::filesystem::create_directories(templateOf(database.parent_path(), true));
        bareInsert(templateOf(database.parent_path(), true) / database.filename(), payloadFile(count, true));
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s %6s %10s | %8s %8s %6s | %8s %8s %6s | %8s %8s %6s\n", "tasks", "store", "JSON KiB", "watch s",
                "bare s", "ratio", "watch", "bare", "ratio", "watch", "bare", "ratio");
    std::printf("%8s %6s %10s | %24s | %15s CPU s | %15s peak MiB\n", "", "", "", "wall time (median)", "", "");
    for (int count : kSizes) {
        for (bool older : {false, true}) {
            const auto& watch = usages()[runName("BM_WatchSync", count, older)];
            const auto& bare = usages()[runName("BM_BareInsert", count, older)];
            if (watch.empty() || bare.empty()) continue;
            auto wall = [](const Usage& u) { return u.wallSeconds; };
            auto cpu = [](const Usage& u) { return u.cpuSeconds; };
            auto peak = [](const Usage& u) { return double(u.peakKiB) / 1024; };
            double payloadKiB = double(std::filesystem::file_size(payloadFile(count, false))) / 1024;
            std::printf("%8d %6s %10.1f | %8.2f %8.2f %6.2f | %8.2f %8.2f %6.2f | %8.1f %8.1f %6.2f\n", count,
                        older ? "older" : "empty", payloadKiB, median(watch, wall), median(bare, wall),
                        median(watch, wall) / median(bare, wall), median(watch, cpu), median(bare, cpu),
                        median(watch, cpu) / median(bare, cpu), median(watch, peak), median(bare, peak),
                        median(watch, peak) / median(bare, peak));
        }
    }
    std::printf("Goals at 20,000 tasks: the watch within 3x the floor's time and 2x its peak memory.\n");
    std::filesystem::remove_all(root());
    return 0;
}
