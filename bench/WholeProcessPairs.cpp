// quillet-whole-process [RUNS]: what a person waits for, measured whole-process against a bare program doing the
// same I/O, on generated containers of 10,000 and 50,000 tasks (quillet-generate-container, the benchmark day):
// - a completion (`quillet-widgets perform`, the first check box of the medium list) against quillet-bare-rewrite
//   of the files the completion rewrites (read through a buffer, each written and flushed, renamed, the directory
//   flushed once), and again against the bare pass over the same files followed by that rewrite ("checked": the
//   least a completion does, which reads every row of the documents to know they are whole before it changes them);
// - the first 12001 timeline of a fresh container (`quillet-widgets timeline --kind ZuvoMedium12001Widget`)
//   against quillet-bare-pass, one simdjson pass over the documents that timeline reads.
// Every run gets a fresh copy of the container (the copy is not timed); the two programs of a pair alternate, RUNS
// times each (7 unless given). Prints the medians of wall time and CPU time (user + system), their ratios, and the
// medians of the ratios of the runs made side by side ("pairs").

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const int kSizes[] = {10000, 50000};
const std::vector<std::string> kDay = {"--now",         "2026-03-15T11:00:00+01:00", "--tz",
                                       "Europe/Berlin", "--system-version",          "17.0"};
// The files a completion rewrites: the five task documents and the summary projection.
const std::vector<std::string> kRewritten = {
    "widgetTaskJson.json",   "widgetTodayTaskJson.json", "widgetTodayAndFutureTaskJson.json",
    "widget30TaskJson.json", "widgetMonthTaskJson.json", "widgetV394Projection.json"};
// The documents the medium list's first timeline reads on the generated containers: the 30-day window for its rows,
// and today's document for the perfect-day state of the rows' check boxes (read on a thread of its own; strace
// shows most of it read, not only its head).
const std::vector<std::string> kTimelineReads = {"widget30TaskJson.json", "widgetTodayTaskJson.json"};

fs::path root() {
    static auto path = fs::temp_directory_path() / ("quillet-whole-process-" + std::to_string(::getpid()));
    return path;
}

struct Usage {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
};

// Runs the program with its output in the file (or thrown away) and waits for it; its wall and CPU time.
Usage run(std::vector<std::string> args, const std::optional<fs::path>& output = std::nullopt) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output ? output->c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    struct rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    Usage used;
    used.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    used.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args.front().c_str());
        std::exit(1);
    }
    return used;
}

fs::path freshCopy(const fs::path& generated) {
    auto copy = root() / "copy";
    fs::remove_all(copy);
    fs::copy(generated, copy, fs::copy_options::recursive);
    return copy;
}

std::vector<std::string> host(const fs::path& container, std::vector<std::string> command) {
    std::vector<std::string> args = {QUILLET_WIDGETS_EXECUTABLE, "--container", container.string()};
    args.insert(args.end(), kDay.begin(), kDay.end());
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

// The parameters of the first completion check box of a printed timeline.
std::vector<std::string> firstTap(const nlohmann::json& node) {
    if (node.is_object()) {
        if (node.value("kind", "") == "Button" && node.contains("properties")) {
            const auto& properties = node["properties"];
            auto intent = properties.value("intent", "");
            if (intent.find("TaskCompletionIntent") != std::string::npos) {
                std::vector<std::string> tap = {"perform", "--intent", intent};
                for (const auto& [key, value] : properties["parameters"].items()) {
                    tap.push_back("--param");
                    tap.push_back(key + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
                }
                return tap;
            }
        }
    }
    if (node.is_structured()) {
        for (const auto& child : node) {
            if (auto tap = firstTap(child); !tap.empty()) return tap;
        }
    }
    return {};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Pair {
    std::vector<Usage> program, bare;
};

// RUNS alternating runs of the program and its floor, each on a fresh copy; which goes first alternates too.
Pair alternate(int runs, const fs::path& generated, const std::function<Usage(const fs::path&)>& program,
               const std::function<Usage(const fs::path&)>& bare) {
    Pair pair;
    for (int i = 0; i < runs; ++i) {
        for (int step = 0; step < 2; ++step) {
            bool programTurn = (step == 0) == (i % 2 == 0);
            auto copy = freshCopy(generated);
            (programTurn ? pair.program : pair.bare).push_back(programTurn ? program(copy) : bare(copy));
        }
    }
    return pair;
}

// The medians of each side and their ratio, and the median of the runs' own ratios (each run against the bare run
// beside it: that moves far less than the ratio of two medians when a shared machine's speed drifts).
void printRow(const char* what, int size, const Pair& pair) {
    std::vector<double> wall[2], cpu[2], wallRatios, cpuRatios;
    for (int side = 0; side < 2; ++side) {
        for (const auto& u : side == 0 ? pair.program : pair.bare) {
            wall[side].push_back(u.wallSeconds * 1000);
            cpu[side].push_back(u.cpuSeconds * 1000);
        }
    }
    for (size_t i = 0; i < pair.program.size(); ++i) {
        wallRatios.push_back(wall[0][i] / wall[1][i]);
        if (cpu[1][i] > 0) cpuRatios.push_back(cpu[0][i] / cpu[1][i]);
    }
    double w0 = median(wall[0]), w1 = median(wall[1]), c0 = median(cpu[0]), c1 = median(cpu[1]);
    std::printf("%-10s %7d | %9.1f %9.1f %6.2f %6.2f | %9.1f %9.1f %6.2f %6.2f\n", what, size, w0, w1, w0 / w1,
                median(wallRatios), c0, c1, c1 > 0 ? c0 / c1 : 0.0, cpuRatios.empty() ? 0.0 : median(cpuRatios));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    if (runs <= 0 || argc > 2) {
        std::fprintf(stderr, "usage: %s [RUNS]\n", argv[0]);
        return 2;
    }
    fs::create_directories(root());
    std::printf("%-10s %7s | %9s %9s %6s %6s | %9s %9s %6s %6s\n", "", "tasks", "wall ms", "bare ms", "ratio", "pairs",
                "CPU ms", "bare ms", "ratio", "pairs");
    for (int size : kSizes) {
        auto generated = root() / ("generated-" + std::to_string(size));
        run({QUILLET_GENERATE_EXECUTABLE, generated.string(), std::to_string(size)});
        auto printed = root() / "timeline.json";
        run(host(freshCopy(generated), {"timeline", "--kind", "ZuvoMedium12001Widget"}), printed);
        auto tap = firstTap(nlohmann::json::parse(std::ifstream(printed)));
        if (tap.empty()) {
            std::fprintf(stderr, "the medium list shows no check box\n");
            return 1;
        }

        auto completion = alternate(
            runs, generated, [&](const fs::path& copy) { return run(host(copy, tap)); },
            [&](const fs::path& copy) {
                std::vector<std::string> args = {QUILLET_BARE_REWRITE_EXECUTABLE, copy.string()};
                args.insert(args.end(), kRewritten.begin(), kRewritten.end());
                return run(args);
            });
        printRow("completion", size, completion);

        auto checked = alternate(
            runs, generated, [&](const fs::path& copy) { return run(host(copy, tap)); },
            [&](const fs::path& copy) {
                std::vector<std::string> pass = {QUILLET_BARE_PASS_EXECUTABLE};
                for (const auto& name : kRewritten) pass.push_back((copy / name).string());
                std::vector<std::string> rewrite = {QUILLET_BARE_REWRITE_EXECUTABLE, copy.string()};
                rewrite.insert(rewrite.end(), kRewritten.begin(), kRewritten.end());
                Usage read = run(pass), written = run(rewrite);
                return Usage{read.wallSeconds + written.wallSeconds, read.cpuSeconds + written.cpuSeconds};
            });
        printRow("checked", size, checked);

        auto timeline = alternate(
            runs, generated,
            [&](const fs::path& copy) {
                return run(host(copy, {"timeline", "--kind", "ZuvoMedium12001Widget"}));
            },
            [&](const fs::path& copy) {
                std::vector<std::string> args = {QUILLET_BARE_PASS_EXECUTABLE};
                for (const auto& name : kTimelineReads) args.push_back((copy / name).string());
                return run(args);
            });
        printRow("timeline", size, timeline);
    }
    std::printf(
        "Goals: the completion within 2x the bare rewrite in wall and CPU time at 10,000 and 50,000 tasks; "
        "the timeline within 1.5x the bare pass at 10,000. checked: the completion against the bare pass over the "
        "files it rewrites followed by the bare rewrite.\n");
    fs::remove_all(root());
    return 0;
}
