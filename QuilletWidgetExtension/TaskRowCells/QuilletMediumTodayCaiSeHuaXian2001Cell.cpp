/*
 * Collects the colours, font, mark and time text of one today row and hands them to
 * decoratedMediumRow, which returns the finished view; a habit brings its own icon as the mark,
 * another task the skin's check box.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumTodayCaiSeHuaXian2001Cell.h"

#include <string>

#include "QuilletWidgetExtension/TaskRowCells/DecoratedMediumRow.h"
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View decoratedTodayCheckBox(const ZVWidgetModel& task, const ZVWidgetStyleModel& style) {
    // The skin id is used as a bare prefix: "caisehuaxian" with a finished task gives
    // "caisehuaxianwidgetdone".
    auto name = style.skinId.value_or("") + (task.isFinish ? "widgetdone" : "widgetundone");
    return rowIcon(rowImage(name), UI::ContentMode::fill, 14);
}

UI::View QuilletMediumTodayCaiSeHuaXian2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    // The match is exact, so "12002" alone gets the shifts -7 and -5; another id, or none, gets -2
    // for habits and 0 for other tasks.
    bool is12002 = style.widgetid == "12002";
    auto muted = decoratedTodayMutedTextColor(style);
    return decoratedMediumRow(
        {.task = data,
         .style = style,
         .scaleW = scaleW,
         .font = rowsAreInteractive(env) ? UI::Font::system(fontSize) : rowFont(fontSize),
         .primary = decoratedTodayPrimaryTextColor(style),
         .muted = muted,
         .openBandColor = RoundedRectangleColor,
         .icon = isHabitTask(data) ? habitIcon(data) : decoratedTodayCheckBox(data, style),
         .time = rowTimeLabel(decoratedTodayRowTimeText(data), muted),
         .iconX = {.habitBefore17 = is12002 ? -7.0 : -2.0, .otherBefore17 = is12002 ? -5.0 : 0.0}},
        env);
}

}  // namespace quillet
