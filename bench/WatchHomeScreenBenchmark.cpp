// The watch's home screen as a person asks for it: `quillet-watch screen home` run as its own process on a store
// holding 1,000, 5,000 and 20,000 tasks (the phone's full sync of bench/support/WatchPayload.h merged into it).
// The program launches the app, shows and settles the screen and prints its tree. The table printed at the end
// gives each run's time and the program's peak resident memory, and how both grow from 5,000 to 20,000 tasks (4
// for a screen whose cost grows linearly).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "Platform/Foundation/Environment.h"
#include "ZuvoWatch/WatchDataSync/MessageManager.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/WatchPayload.h"

extern char** environ;

namespace {

using namespace quillet;

const int kSizes[] = {1000, 5000, 20000};

std::filesystem::path root() {
    static auto path = std::filesystem::temp_directory_path() / ("quillet-home-bench-" + std::to_string(::getpid()));
    return path;
}

std::filesystem::path storeOf(int count) {
    return root() / ("watch-" + std::to_string(count));
}

// Points the watch's store at the directory, as the program's --store does.
void useStore(const std::filesystem::path& directory) {
    auto& env = Platform::Environment::current();
    env.isExtension = false;
    env.homeDirectory = directory;
    env.applicationSupportDirectories = {directory / "Library" / "Application Support"};
}

// A store of count tasks. The store is let go afterwards: only one process writes a store at a time.
void makeStore(int count) {
    useStore(storeOf(count));
    auto manager = MessageManager::make();
    decodeAndMergeFullSync(bench::watchPayload(count, 100), *manager);
    WatchWork::waitUntilSettled(std::chrono::seconds(120));
    useStore(root() / "none");
    persistentContainer();
}

// Runs `quillet-watch screen home` on the store, its output thrown away; the peak resident memory in KiB, as
// /usr/bin/time counts it in the program's own process (a spawned child's own count would start from this one's).
long showHome(int count) {
    std::string store = storeOf(count).string();
    auto peakFile = (root() / "peak.txt").string();
    std::vector<std::string> args = {"/usr/bin/time",
                                     "-f",
                                     "%M",
                                     "-o",
                                     peakFile,
                                     QUILLET_WATCH_EXECUTABLE,
                                     "--now",
                                     "2026-03-15T10:00:00",
                                     "--tz",
                                     "UTC",
                                     "--store",
                                     store,
                                     "screen",
                                     "home"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) std::abort();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    long kib = -1;
    std::ifstream(peakFile) >> kib;
    return kib;
}

std::map<int, long>& peaks() {
    static std::map<int, long> all;
    return all;
}

void BM_HomeScreen(benchmark::State& state) {
    int count = int(state.range(0));
    long peak = 0;
    for (auto _ : state) peak = std::max(peak, showHome(count));
    peaks()[count] = peak;
    state.counters["peak_MiB"] = double(peak) / 1024;
}

BENCHMARK(BM_HomeScreen)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    std::filesystem::create_directories(root());
    for (int count : kSizes) makeStore(count);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto time = [&](int count) { return reporter.times["BM_HomeScreen/" + std::to_string(count) + "/real_time"]; };
    auto mib = [&](int count) { return double(peaks()[count]) / 1024; };
    std::printf("\n%8s | %12s %12s\n", "tasks", "ms", "peak MiB");
    for (int count : kSizes) std::printf("%8d | %12.1f %12.1f\n", count, time(count), mib(count));
    std::printf("20,000 / 5,000 tasks: time %.2f, peak memory %.2f (4 is linear)\n", time(20000) / time(5000),
                mib(20000) / mib(5000));
    std::filesystem::remove_all(root());
    std::filesystem::remove_all(*Platform::Environment::current().sharedContainer);
    return 0;
}
