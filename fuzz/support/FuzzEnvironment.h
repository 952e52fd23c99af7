#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares: a fixed environment with a private container, and the input as text.
namespace quillet::fuzzing {

// Sets the process up once (later calls do nothing): a container, home and temporary directory of its own,
// removed when the process ends; Berlin on Sunday 15 March 2026 at 10:00, en_US, system 17.0, an extension.
void setUp();

const std::filesystem::path& container();

// Writes a file of the container without flushing it to disk: a fuzz target writes thousands per second.
void writeContainerFile(const std::string& name, std::string_view bytes);

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the process with a message: the fuzzer reports it as a finding, with the input that caused it.
[[noreturn]] void fail(const char* what);

}  // namespace quillet::fuzzing
