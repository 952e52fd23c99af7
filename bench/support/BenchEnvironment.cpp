/*
 * Pins the process-wide environment to one moment and, for benchmarks that need files, to a
 * directory named after the process id, so that concurrent runs keep apart. Removing that
 * directory is left to the caller.
 */
#include "bench/support/BenchEnvironment.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/Foundation/Environment.h"

namespace quillet::bench {

void useBenchmarkDay() {
    auto& env = Platform::Environment::current();
    env.timeZone = "Europe/Berlin";
    env.fixedNow = Platform::Date{1773568800};  // 2026-03-15 10:00 UTC
}

void useBenchmarkContainer() {
    useBenchmarkDay();
    auto& env = Platform::Environment::current();
    auto root = std::filesystem::temp_directory_path() / ("quillet-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    env.sharedContainer = root;
    env.isExtension = true;
}

}  // namespace quillet::bench
