/*
 * Writes diagnostic lines to stderr or, while a capture is alive, into that capture's list. One
 * mutex guards both the output and the pointer to the current list, so lines from several threads
 * do not mix. Captures form a stack through that pointer and must end in reverse order.
 */
#include "Platform/Foundation/Console.h"

#include <iostream>
#include <mutex>

#include "Platform/Foundation/Text.h"

namespace quillet::Platform {

namespace {
constexpr size_t kAbbreviatedCharacters = 200;

std::mutex& consoleMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::string>* captured = nullptr;
}  // namespace

void Console::log(std::string_view line) {
    std::lock_guard lock(consoleMutex());
    if (captured) {
        captured->emplace_back(line);
        return;
    }
    std::cerr << line << '\n';
}

std::string Console::abbreviated(std::string_view text) {
    // A character takes at least one byte, so 200 bytes or fewer never need cutting.
    if (text.size() <= kAbbreviatedCharacters) return std::string(text);
    auto prefix = Text::prefixCharacters(text, kAbbreviatedCharacters);
    if (prefix.size() == text.size()) return std::string(text);
    return prefix + "… (" + std::to_string(text.size()) + " bytes)";
}

Console::Capture::Capture() : lines_(new std::vector<std::string>()) {
    std::lock_guard lock(consoleMutex());
    previous_ = captured;
    captured = lines_;
}

Console::Capture::~Capture() {
    std::lock_guard lock(consoleMutex());
    captured = previous_;
    delete lines_;
}

std::vector<std::string> Console::Capture::lines() const {
    std::lock_guard lock(consoleMutex());
    return *lines_;
}

std::string formatConsole(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // Once the texts run out, a further "%@" is copied as it stands; surplus texts are
        // ignored.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '@' && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace quillet::Platform
