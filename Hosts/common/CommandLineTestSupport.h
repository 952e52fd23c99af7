#pragma once

// Test helpers of the hosts' command lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillet::hosts {

inline const char* argumentText(const char* argument) {
    return argument;
}
inline const char* argumentText(const std::string& argument) {
    return argument.c_str();
}

// What parsing a command line printed, and its exit status (none to go on).
struct CapturedParse {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Parses the arguments (without the program name) with a host's command line, capturing what it prints.
template <typename CommandLine, typename Arguments>
CapturedParse parseCapturing(CommandLine& commandLine, const char* program, const Arguments& arguments) {
    std::vector<const char*> argv{program};
    for (const auto& argument : arguments) argv.push_back(argumentText(argument));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CapturedParse result;
    result.status = commandLine.parse(static_cast<int>(argv.size()), argv.data());
    result.out = ::testing::internal::GetCapturedStdout();
    result.err = ::testing::internal::GetCapturedStderr();
    return result;
}

// The same, keeping CLI11's messages out of the test output; the parse's exit status, none to go on.
template <typename CommandLine, typename Arguments>
std::optional<int> parseQuietly(CommandLine& commandLine, const char* program, const Arguments& arguments) {
    return parseCapturing(commandLine, program, arguments).status;
}

}  // namespace quillet::hosts
