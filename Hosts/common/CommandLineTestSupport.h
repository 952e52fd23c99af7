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

// Parses the arguments (without the program name) with a host's command line, keeping CLI11's messages out of the
// test output; the parse's exit status, none to go on.
template <typename CommandLine, typename Arguments>
std::optional<int> parseQuietly(CommandLine& commandLine, const char* program, const Arguments& arguments) {
    std::vector<const char*> argv{program};
    for (const auto& argument : arguments) argv.push_back(argumentText(argument));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto status = commandLine.parse(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return status;
}

}  // namespace quillet::hosts
