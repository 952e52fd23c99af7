#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::Platform {

// The console: plain diagnostic lines on stderr. Tests may capture them instead.
namespace Console {

void log(std::string_view line);

// A long text as a console line shows it: its first 200 characters, then "… (<size> bytes)".
std::string abbreviated(std::string_view text);

// While alive, every console line of this process is collected here instead of being printed.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<std::string> lines() const;

private:
    std::vector<std::string>* lines_;
    std::vector<std::string>* previous_;  // an enclosing capture, which collects again when this one ends
};

}  // namespace Console

// Replaces each "%@" of a console format, in order, with the given texts.
std::string formatConsole(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace quillet::Platform
