#pragma once

// Test helpers of the week and date views: styles, tasks and readers of resolved trees.
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/Colors.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetTestSupport.h"

namespace quillet::testing {

// A style of the skin with distinct primary, text and background colours.
inline std::shared_ptr<ZVWidgetStyleModel> styleWithSkin(const std::optional<std::string>& skin) {
    auto style = std::make_shared<ZVWidgetStyleModel>();
    style->skinId = skin;
    style->chPrimary = "#112233";
    style->chText = "#445566";
    style->widgetBgColor = "#778899";
    return style;
}

// Seconds since 1970 of a local date-time "yyyy-MM-dd HH:mm:ss" in the environment's zone.
inline int64_t localTime(const std::string& text) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX",
                                       Platform::Environment::current().timeZone)
        ->seconds();
}

// Open tasks "task 0" ... at the time, with creation times 40, 41, ...
inline std::vector<ZVWidgetModel> tasksAt(int count, int64_t triggerTime) {
    std::vector<ZVWidgetModel> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back({.title = "task " + std::to_string(i), .triggerTime = triggerTime, .createTime = 40 + i});
    }
    return tasks;
}

inline Platform::UI::Color hexColor(const char* hex, double alpha = 1) {
    return Platform::UI::Color(UIColor(hex)).withAlpha(alpha);
}

inline std::optional<Platform::UI::Color> foregroundOf(const Platform::UI::View& view) {
    auto modifier = view.modifier<Platform::UI::Modifiers::ForegroundColor>();
    return modifier ? std::optional(modifier->color) : std::nullopt;
}

inline std::optional<Platform::UI::Color> fillOf(const Platform::UI::View& view) {
    auto modifier = view.modifier<Platform::UI::Modifiers::Fill>();
    return modifier ? std::optional(modifier->color) : std::nullopt;
}

inline std::optional<double> fontSizeOf(const Platform::UI::View& view) {
    auto modifier = view.modifier<Platform::UI::Modifiers::FontModifier>();
    return modifier ? std::optional(modifier->font.size) : std::nullopt;
}

inline bool near(double a, double b) {
    return std::abs(a - b) < 0.001;
}

// The text views showing exactly that text.
inline Platform::UI::View textView(const Platform::UI::View& tree, const std::string& text) {
    auto found = Platform::UI::findFirst(tree, Platform::UI::byText(text));
    if (!found) throw std::runtime_error("no text " + text);
    return *found;
}

// The views of a kind in tree order.
inline std::vector<Platform::UI::View> allOfKind(const Platform::UI::View& tree, Platform::UI::ViewKind kind) {
    return Platform::UI::findAll(tree, Platform::UI::byKind(kind));
}

}  // namespace quillet::testing
