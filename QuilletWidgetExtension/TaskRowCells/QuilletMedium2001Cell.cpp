/*
 * Builds one row of the medium list: body chooses a habit icon or completionLabel as the mark,
 * then joins it with the title and time in rowStack. From version 17 the label is wrapped in the
 * completion button. The finished title colour is shared with QuilletTodayMedium2001Cell, while
 * the time uses the style's own chText, so the two can differ in one row.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletMedium2001Cell.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/RowColors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::Color QuilletMedium2001Cell::accentColor(const ZVWidgetStyleModel& style) {
    return listRowAccentColor(style, AccentRow::mediumList);
}

// A screen 390 wide gives 390 × 16 / 375 = 16.64. The result depends on the current environment,
// not on iconWH.
double QuilletMedium2001Cell::checkBoxSize() {
    const auto& env = Platform::Environment::current();
    return env.idiom == Platform::DeviceIdiom::pad ? 16 : env.screenWidth * 16 / 375;
}

UI::View QuilletMedium2001Cell::completionLabel(const UI::EnvironmentValues& env) const {
    // This test comes before the finished one, so in 32001 both open and finished tasks get the
    // bar.
    if (widgetStyleModel.widgetid == "32001") return chPrimaryStyleBar(data, widgetStyleModel, env);
    if (data.isFinish) {
        // Only the finished box moves with the version: 6 from 17, 5 below.
        return templateCheckBox(rowImage("widgetdone"), rowSecondaryTextColor(widgetStyleModel), checkBoxSize())
            .offset(rowsAreInteractive(env) ? 6 : 5, 0);
    }
    return templateCheckBox(rowImage("widgetundone"), accentColor(widgetStyleModel), checkBoxSize()).offset(5, 0);
}

UI::View QuilletMedium2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    bool from17 = rowsAreInteractive(env);
    UI::View mark;
    // Below 17 a habit in 32001 fails this test and is drawn as a style bar.
    if (isHabitTask(data) && (from17 || style.widgetid != "32001")) {
        mark = habitIcon(data).offset(2, 0);
    } else {
        mark = from17 ? rowCompletionButton(data, completionLabel(env)) : completionLabel(env);
    }
    auto finished = QuilletTodayMedium2001Cell::finishedTitleColor(style);
    auto title = rowTitle(data,
                          {.font = rowFont(fontSize),
                           .openColor = UIColor(style.chText).withAlpha(1),
                           .finishedColor = finished,
                           .strikeColor = finished,
                           .leadingInset = scaleW,
                           .offsetX = 6},
                          env);
    return rowStack(style.widgetid == "32001" ? 10 : 5, {mark, title}, from17,
                    rowTimeLabel(rowTimeText(data, style), UIColor(style.chText).withAlpha(0.38)));
}

}  // namespace quillet
