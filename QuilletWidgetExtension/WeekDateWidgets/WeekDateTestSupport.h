#pragma once

// Test helpers of the week and date views: styles, tasks and readers of resolved trees.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"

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

// The fixture of a week view's tests: views of a skin and tasks for a selected day, resolved at the view's design
// size unless told, and readers of their strip and row grid.
template <typename WeekView>
class WeekViewTest : public ::testing::Test {
protected:
    explicit WeekViewTest(Platform::UI::Size designSize) : designSize_(designSize) {}

    // Sunday 15 March 2026, 10:00 UTC: the strip runs from Sunday 15 to Saturday 21.
    WeekView view(const std::optional<std::string>& skin, std::vector<ZVWidgetModel> tasks,
                  std::string day = "2026/03/15") {
        return {.widgetStyleModel = styleWithSkin(skin),
                .widgetModelArrModel = TaskRowSource(std::move(tasks)),
                .currentDay = std::move(day),
                .weekShowString = "Today"};
    }
    Platform::UI::View render(const WeekView& v) { return render(v, designSize_); }
    Platform::UI::View render(const WeekView& v, Platform::UI::Size size) {
        return resolveAt(Platform::UI::Embed(v), size);
    }
    std::vector<ZVWidgetModel> today(int count) { return tasksAt(count, localTime("2026-03-15 12:00:00")); }
    Platform::UI::View strip(const Platform::UI::View& tree) {
        return allOfKind(tree, Platform::UI::ViewKind::LazyVGrid).at(0);
    }
    std::optional<Platform::UI::View> rowGrid(const Platform::UI::View& tree) {
        auto grids = allOfKind(tree, Platform::UI::ViewKind::LazyVGrid);
        return grids.size() > 1 ? std::optional(grids[1]) : std::nullopt;
    }

    TestEnvironment test;
    Platform::Console::Capture console;

private:
    Platform::UI::Size designSize_;
};

}  // namespace quillet::testing
