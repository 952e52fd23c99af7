#pragma once

// Helpers for the task-row tests: tasks, style rows and readers of the built rows.

#include <optional>
#include <ostream>
#include <string>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet::rowtest {

namespace UI = Platform::UI;

inline constexpr const char* kPrimary = "#3875F7";
inline constexpr const char* kText = "#20305B";

inline UI::EnvironmentValues system(int major) {
    UI::EnvironmentValues env;
    env.systemVersion = {major, 0};
    return env;
}

inline ZVWidgetStyleModel styleRow(std::optional<std::string> skin, std::optional<std::string> widgetid = "12001") {
    ZVWidgetStyleModel style;
    style.skinId = std::move(skin);
    style.widgetid = std::move(widgetid);
    style.chPrimary = kPrimary;
    style.chText = kText;
    return style;
}

// Seconds since 1970 of a local "yyyy-MM-dd HH:mm:ss" in the environment's zone.
inline int64_t localTime(const std::string& text) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX",
                                       Platform::Environment::current().timeZone)
        ->seconds();
}

inline ZVWidgetModel taskRow(bool finished, int64_t triggerTime, bool onlyDay = false) {
    ZVWidgetModel task;
    task.title = "Buy milk";
    task.createTime = 1773500000123;
    task.triggerTime = triggerTime;
    task.isFinish = finished;
    task.isOnlyDay = onlyDay;
    return task;
}

inline void setSetting(const std::string& key, int64_t value) {
    appGroupDefaults().set(key, value);
}

inline UI::View textView(const UI::View& root, const std::string& text) {
    auto found = UI::findFirst(root, UI::byText(text));
    return found ? *found : UI::View();
}

inline std::optional<UI::Color> foreground(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::ForegroundColor>();
    return m ? std::optional(m->color) : std::nullopt;
}

inline std::optional<UI::Modifiers::Strikethrough> strike(const UI::View& view) {
    return view.modifier<UI::Modifiers::Strikethrough>();
}

inline std::optional<int> lineLimit(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::LineLimit>();
    return m ? m->lines : std::nullopt;
}

inline std::optional<UI::Font> fontOf(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::FontModifier>();
    return m ? std::optional(m->font) : std::nullopt;
}

inline double leadingPadding(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::Padding>();
    return m ? m->insets.leading : 0;
}

// The first image of the row (the mark), or an empty view.
inline UI::View firstImage(const UI::View& root) {
    auto found = UI::findFirst(root, UI::byKind(UI::ViewKind::Image));
    return found ? *found : UI::View();
}

inline std::string imageName(const UI::View& image) {
    const auto* picture = image.as<UI::Image>();
    return picture ? picture->name() : "";
}

inline std::optional<UI::View> button(const UI::View& root) {
    return UI::findFirst(root, UI::byKind(UI::ViewKind::Button));
}

inline std::optional<UI::View> styleBarOf(const UI::View& root) {
    return UI::findFirst(root, UI::byKind(UI::ViewKind::RoundedRectangle));
}

inline std::optional<UI::Color> fillOf(const UI::View& view) {
    auto m = view.modifier<UI::Modifiers::Fill>();
    return m ? std::optional(m->color) : std::nullopt;
}

// The band colour the decorated-row tests hand their rows.
inline const UI::Color kBand{0.2, 0.6, 0.4, 1};

// A decorated row's band layer: the first text with the title (drawn in the clear colour); its band is its
// background.
inline UI::View band(const UI::View& root, const std::string& title = "Buy milk") {
    return UI::findAll(root, UI::byText(title)).front();
}

inline UI::Color bandColor(const UI::View& root) {
    return fillOf(band(root).modifier<UI::Modifiers::Background>()->content).value();
}

// A row built and resolved as the widget host does, in a 329-point-wide slot.
template <typename Row>
UI::View build(const Row& row, const UI::EnvironmentValues& env) {
    return UI::resolve(UI::Embed(row), {329, 40}, env);
}

// The visible title: the last text with the task's title (decorated rows draw it twice, first in the clear colour).
inline UI::View visibleTitle(const UI::View& root, const std::string& title = "Buy milk") {
    auto all = UI::findAll(root, UI::byText(title));
    return all.empty() ? UI::View() : all.back();
}

// The intent a tap on the row runs, if the row has a button.
inline std::optional<Platform::AppIntents::IntentInvocation> tapIntent(const UI::View& root) {
    auto found = UI::findFirst(
        root, [](const UI::View& v) { return v.as<Platform::AppIntents::IntentInvocation>() != nullptr; });
    if (!found) return std::nullopt;
    return *found->as<Platform::AppIntents::IntentInvocation>();
}

// The view that carries the row completion button's styling.
inline std::optional<UI::View> completionButton(const UI::View& root) {
    return UI::findFirst(
        root, [](const UI::View& v) { return v.modifier<UI::Modifiers::ButtonStyleModifier>().has_value(); });
}

// The spacing of the row's outermost horizontal stack.
inline double rowSpacing(const UI::View& root) {
    auto stack = UI::findFirst(root, UI::byKind(UI::ViewKind::HStack));
    return stack ? stack->as<UI::HStackOptions>()->spacing.value_or(-1) : -1;
}

}  // namespace quillet::rowtest

namespace quillet::Platform::UI {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.red * 255 << ", " << c.green * 255 << ", " << c.blue * 255 << ", " << c.alpha << ")";
}
}  // namespace quillet::Platform::UI
