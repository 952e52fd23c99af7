#pragma once

// Helpers for the lock-screen and live-activity tests: resolving views and reading what they show.

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::locktest {

namespace UI = Platform::UI;

// The test environment's clock: 2026-03-15 10:00:00 UTC.
inline constexpr double kNow = 1773568800;

inline UI::EnvironmentValues system(int major) {
    UI::EnvironmentValues env;
    env.systemVersion = {major, 0};
    return env;
}

// Seconds since 1970 of a local "yyyy-MM-dd HH:mm:ss" in the environment's zone.
inline int64_t localTime(const std::string& text) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX",
                                       Platform::Environment::current().timeZone)
        ->seconds();
}

inline UI::View resolved(const UI::View& view, UI::Size size = {160, 72}, int systemMajor = 17) {
    return UI::resolve(view, size, system(systemMajor));
}

// The plain strings of every Text, depth first.
inline std::vector<std::string> texts(const UI::View& root) {
    std::vector<std::string> found;
    for (const auto& view : UI::findAll(root, UI::byKind(UI::ViewKind::Text))) {
        if (auto text = UI::textOf(view)) found.push_back(*text);
    }
    return found;
}

// The destinations of every Link, depth first.
inline std::vector<std::string> links(const UI::View& root) {
    std::vector<std::string> found;
    for (const auto& view : UI::findAll(root, UI::byKind(UI::ViewKind::Link))) {
        found.push_back(view.as<UI::LinkOptions>()->destination);
    }
    return found;
}

// The widget URL set on the view or anywhere below it.
inline std::optional<std::string> widgetURL(const UI::View& root) {
    auto found =
        UI::findFirst(root, [](const UI::View& v) { return v.modifier<UI::Modifiers::WidgetURL>().has_value(); });
    if (!found) return std::nullopt;
    return found->modifier<UI::Modifiers::WidgetURL>()->url;
}

inline std::optional<UI::Color> foreground(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::ForegroundColor>();
    return m ? std::optional(m->color) : std::nullopt;
}

inline std::optional<UI::Font> fontOf(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::FontModifier>();
    return m ? std::optional(m->font) : std::nullopt;
}

inline std::optional<UI::View> textView(const UI::View& root, const std::string& text) {
    return UI::findFirst(root, UI::byText(text));
}

}  // namespace quillet::locktest
