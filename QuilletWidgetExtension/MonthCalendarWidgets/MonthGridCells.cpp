/*
 * Draws the weekday letters, day numbers and task dots of both month views from one set of
 * templates, whose grid type supplies the view names and the cell side. A day cell chooses between
 * the invisible, selected and regular day and embeds it, with the dot below for days of the shown
 * month. The embedded views read the system version themselves and wrap the number in a button
 * where that is supported. Colours come from the shared style, except where the "Galaxy" skin
 * replaces them.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"

#include <string>

#include "Platform/UI/IntentButton.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

bool isGalaxy(const ZVWidgetStyleModel& style) {
    return style.skinId == "Galaxy";
}

// On "Galaxy" the style's own colour is ignored, even when it is set.
UI::Color galaxyOr(const ZVWidgetStyleModel& style, const std::optional<std::string>& color) {
    return isGalaxy(style) ? UIColor("#FFF0A4") : UIColor(color);
}

UI::View dayNumber(const ZVMonthWidgetModel& model, const UI::Color& color) {
    return UI::Text(std::to_string(model.monthDay))
        .font(UI::Font::system(9, UI::Weight::regular))
        .foregroundColor(color);
}

// From iOS 18 a day number is a button that selects its day; a cell without a day text sends an empty one,
// which selects nothing.
UI::View dayTapButton(const ZVMonthWidgetModel& model, const UI::View& label) {
    auto intent = MonthMediumTodayIntent(model.monthDateString.value_or("")).invocation();
    return UI::Button(intent, label).buttonStyle(UI::ButtonStyle::plain);
}

bool daysAreButtons(const UI::EnvironmentValues& environment) {
    return environment.systemVersion.isAtLeast(18);
}

}  // namespace

UI::Color selectedDayFillColor(const ZVWidgetStyleModel& style) {
    return galaxyOr(style, style.chPrimary);
}

UI::Color taskMarkerColor(const ZVWidgetStyleModel& style) {
    return galaxyOr(style, style.chPrimary);
}

double LargeMonthGrid::dateCellSide() {
    return deviceRelativeLength(12);
}

template <typename Grid>
UI::View MonthWeekdayCell<Grid>::body(const UI::EnvironmentValues& environment) const {
    const auto& style = *widgetStyleModel;
    // The flag means the selected day's weekday here, not the present day.
    auto color = model.isToday ? galaxyOr(style, style.chPrimary) : UIColor(style.chText);
    auto text =
        UI::Text(model.weekText.value_or("")).font(UI::Font::system(10, UI::Weight::regular)).foregroundColor(color);
    // From iOS 16 the letter joins the accent group, which the system tints separately in tinted
    // widgets.
    return environment.systemVersion.isAtLeast(16) ? text.widgetAccentable(true) : text;
}

template <typename Grid>
UI::View MonthDateCell<Grid>::body(const UI::EnvironmentValues&) const {
    std::vector<UI::View> parts;
    // Tested first, so a neighbouring month's day can become neither the selected button nor get a
    // dot.
    if (model.isOtherMonth) {
        parts.push_back(UI::Embed(EmptyDateButton{model, widgetStyleModel}));
    } else {
        if (model.isToday) {
            parts.push_back(UI::Embed(MonthTodayDateButton<Grid>{model, widgetStyleModel}));
        } else {
            parts.push_back(UI::Embed(MonthRegularDateButton<Grid>{model, widgetStyleModel}));
        }
        // Added even for a day without tasks, where it is drawn clear: the stack then has the same
        // height on each day and the numbers of a row stay level.
        parts.push_back(UI::Embed(MonthTaskMarker<Grid>{model.isHasTask, model.isToday, widgetStyleModel}));
    }
    const double side = Grid::dateCellSide();
    // The 20-point buttons overflow the cell.
    return UI::ZStack(UI::Alignment::center,
                      {UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = -2}, std::move(parts))
                           .frame({side, side})});
}

template <typename Grid>
UI::View MonthTodayDateButton<Grid>::body(const UI::EnvironmentValues& environment) const {
    const auto& style = *widgetStyleModel;
    auto fill = selectedDayFillColor(style);
    // The fill turns translucent from system version 26; the number on it keeps its full colour.
    if (environment.systemVersion.isAtLeast(26)) fill = fill.opacity(0.6);
    auto number = dayNumber(model, isGalaxy(style) ? UI::Color(UIColor("#031B38")) : UI::Color::white());
    if (!daysAreButtons(environment)) return centeredDateButtonStack(fill, number);
    // The 20-point frame goes on the label, inside the button, so it enlarges the area to tap and
    // not only the drawing. The number stays out of the accent group, unlike a regular day's.
    return centeredDateButtonStack(fill, dayTapButton(model, number.frame({20, 20}).widgetAccentable(false)));
}

template <typename Grid>
UI::View MonthRegularDateButton<Grid>::body(const UI::EnvironmentValues& environment) const {
    auto number = dayNumber(model, UIColor(widgetStyleModel->chText));
    // A clear fill sends the regular day through the same stack as the selected one, so selecting
    // a day does not shift its number.
    if (!daysAreButtons(environment)) return centeredDateButtonStack(UI::Color::clear(), number);
    return centeredDateButtonStack(UI::Color::clear(),
                                   dayTapButton(model, number.frame({20, 20}).widgetAccentable(true)));
}

template <typename Grid>
UI::View MonthTaskMarker<Grid>::body(const UI::EnvironmentValues&) const {
    // A selected day with tasks gets a clear dot: its filled square already marks it, and the dot
    // still takes up its 4 points.
    auto fill = isHasTask && !isToday ? taskMarkerColor(*widgetStyleModel) : UI::Color::clear();
    // The offset moves only the drawing, 3 points up towards the number; the layout keeps the
    // original place.
    return UI::RoundedRectangle(2, UI::RoundedCornerStyle::continuous).fill(fill).frame({4, 4}).offset(0, -3);
}

UI::View EmptyDateButton::body(const UI::EnvironmentValues& environment) const {
    // Zero alpha hides the number but not its size, and the fixed size keeps two digits from being
    // shortened in the narrow cell.
    auto number = dayNumber(model, UIColor(widgetStyleModel->chText).withAlpha(0)).fixedSize();
    if (!daysAreButtons(environment)) return number;
    return dayTapButton(model, number.widgetAccentable(true));
}

// The template bodies live in this source file, so both grids are instantiated here for other
// files to link against. A further grid type needs its own five lines.
template struct MonthWeekdayCell<LargeMonthGrid>;
template struct MonthWeekdayCell<MediumMonthGrid>;
template struct MonthDateCell<LargeMonthGrid>;
template struct MonthDateCell<MediumMonthGrid>;
template struct MonthTodayDateButton<LargeMonthGrid>;
template struct MonthTodayDateButton<MediumMonthGrid>;
template struct MonthRegularDateButton<LargeMonthGrid>;
template struct MonthRegularDateButton<MediumMonthGrid>;
template struct MonthTaskMarker<LargeMonthGrid>;
template struct MonthTaskMarker<MediumMonthGrid>;

}  // namespace quillet
