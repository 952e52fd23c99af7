/*
 * Builds a medium task row from an icon, a title over its marker band, and a time. Two local
 * builders produce the finished and the open look; the branches below only pick one and its
 * offsets by system version, widget id, habit and finished state.
 */
#include "QuilletWidgetExtension/TaskRowCells/DecoratedMediumRow.h"

#include <string>

#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View decoratedMediumRow(const DecoratedMediumRow& row, const UI::EnvironmentValues& env) {
    const auto& task = row.task;
    const std::string title = task.title.value_or("");
    bool habit = isHabitTask(task);
    bool from17 = rowsAreInteractive(env);

    auto finishedStack = [&](UI::Point band, UI::Point titleOffset) {
        // The first half of the strike pair says whether the line shows. An open task drawn in the
        // finished look below version 26 gets false there, so its title is muted but not struck
        // through.
        bool from26 = row.struckFrom26 && env.systemVersion.isAtLeast(26);
        return decoratedTitleStack(
            title, row.scaleW,
            {.font = row.font,
             .color = row.muted,
             .strike = std::pair(from26 || task.isFinish, from26 ? UI::Color::black().opacity(0.3) : row.muted),
             .offset = titleOffset,
             .bandColor = finishedBandColor(row.style),
             .bandShiftX = row.bandShiftX,
             .bandOffset = band});
    };
    auto openStack = [&](UI::Point band, UI::Point titleOffset) {
        return decoratedTitleStack(title, row.scaleW,
                                   {.font = row.font,
                                    .color = row.primary,
                                    .leadingFrame = true,
                                    .offset = titleOffset,
                                    .bandColor = row.openBandColor,
                                    .bandShiftX = row.bandShiftX,
                                    .bandOffset = band});
    };

    if (from17) {
        // The shift moves the band in all four cases but the text only for tasks that are no
        // habits. With a shift of 2, an open habit has its band at -1 and text at 3, an open task
        // its band at -1 and text at 5.
        double s = row.titleShiftX;
        UI::View stack = habit && task.isFinish ? finishedStack({-5 + s, 4}, {1, 0})
                         : habit                ? openStack({-3 + s, 4}, {3, 0})
                         : task.isFinish        ? finishedStack({-3 + s, 4}, {3 + s, 0})
                                                : openStack({-3 + s, 4}, {3 + s, 0});
        double iconX = habit ? 2 : row.iconX.from17;
        auto button = rowCompletionButton(task, UI::Group({row.icon.offset(iconX, 0), stack}));
        return rowStack(row.spacing, {button}, false, row.time);
    }

    double iconX = 0;
    UI::View stack;
    // This test comes before the habit test, so habits in this widget take the finished look too.
    if (row.style.widgetid == "11001") {
        iconX = habit ? 2 : row.iconX.list11001;
        stack = finishedStack({-3, 4}, {3, 0});
    } else if (habit) {
        iconX = row.iconX.habitBefore17;
        // Here a habit keeps the open look whether or not it is finished.
        stack = openStack({-6, 4}, {0, 0});
    } else {
        iconX = row.iconX.otherBefore17;
        stack = task.isFinish ? finishedStack({-3, 4}, {3, 0}) : openStack({-3, 4}, {3, 0});
    }
    return rowStack(row.spacing, {row.icon.offset(iconX, 0), stack}, false, row.time);
}

}  // namespace quillet
