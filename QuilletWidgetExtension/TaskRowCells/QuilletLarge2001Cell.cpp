/*
 * Builds one row of the large list. body picks a mark, sets a one-line title beside it and hands
 * both to rowStack with the time label. completionLabel supplies the mark for tasks drawn without
 * a habit icon, and body wraps it in the completion button once rows are interactive. Title and
 * time colours come from ZuvoLargeToday2001Cell, so a change there shows here too.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletLarge2001Cell.h"

#include "QuilletWidgetExtension/TaskRowCells/RowColors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"

namespace quillet {

namespace UI = Platform::UI;

UI::Color QuilletLarge2001Cell::accentColor(const ZVWidgetStyleModel& style) {
    return listRowAccentColor(style, AccentRow::largeList);
}

UI::View QuilletLarge2001Cell::completionLabel(const UI::EnvironmentValues& env) const {
    if (widgetStyleModel.widgetid == "32001") return chPrimaryStyleBar(data, widgetStyleModel, env);
    if (data.isFinish) {
        return templateCheckBox(rowImage("widgetdone"), rowSecondaryTextColor(widgetStyleModel), iconWH).offset(5, 0);
    }
    return templateCheckBox(rowImage("widgetundone"), accentColor(widgetStyleModel), iconWH).offset(5, 0);
}

UI::View QuilletLarge2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    bool from17 = rowsAreInteractive(env);
    UI::View mark;
    // A habit loses its icon in one case only: widget 32001 below version 17, where it gets the
    // style bar instead. A habit icon never goes through rowCompletionButton.
    if (isHabitTask(data) && (from17 || style.widgetid != "32001")) {
        // Only a finished habit below 17 sits at 4.
        mark = habitIcon(data).offset(!from17 && data.isFinish ? 4 : 3, 0);
    } else {
        mark = from17 ? rowCompletionButton(data, completionLabel(env)) : completionLabel(env);
    }
    auto muted = ZuvoLargeToday2001Cell::mutedTextColor(style);
    auto title = rowTitle(data,
                          {.font = rowFont(fontSize),
                           .openColor = ZuvoLargeToday2001Cell::primaryTextColor(style),
                           .finishedColor = muted,
                           .strikeColor = muted,
                           .openLineLimit = 1,
                           .leadingInset = scaleW,
                           .offsetX = 7},
                          env);
    return rowStack(style.widgetid == "32001" ? 10 : 5, {mark, title}, false,
                    rowTimeLabel(rowTimeText(data, style), muted));
}

}  // namespace quillet
