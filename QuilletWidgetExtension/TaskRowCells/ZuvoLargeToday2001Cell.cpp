/*
 * Draws one task row as a stack of a mark, a title and a time label. body asks mark for the
 * leading view, wraps it in a completion button when the environment makes rows interactive, and
 * takes its text colours from one shared base, so the title, its strike and the time differ only
 * in opacity.
 */
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

UI::Color textBase(const ZVWidgetStyleModel& style) {
    return style.skinId == "lansehuaduo" ? UIColor("#031B38") : UIColor(style.chText);
}

}  // namespace

UI::Color ZuvoLargeToday2001Cell::primaryTextColor(const ZVWidgetStyleModel& style) {
    return textBase(style).withAlpha(1);
}

UI::Color ZuvoLargeToday2001Cell::mutedTextColor(const ZVWidgetStyleModel& style) {
    return textBase(style).withAlpha(0.38);
}

// The checks run in order of priority: the 32001 style bar wins over a habit icon, and a habit
// wins over the finished check box, so a finished habit keeps its own icon and only moves from x 3
// to x 4.
UI::View ZuvoLargeToday2001Cell::mark(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    bool from17 = rowsAreInteractive(env);
    if (style.widgetid == "32001") return chPrimaryStyleBar(data, style, env);
    if (isHabitTask(data)) return habitIcon(data).offset(data.isFinish ? 4 : 3, 0);
    if (data.isFinish) {
        auto tint = QuilletTodayMedium2001Cell::doneCheckBoxTint(style);
        // A tmptriggerTime of 1 or more picks the repeat icon, here and for open tasks below.
        auto image = data.tmptriggerTime < 1 ? QuilletTodayMedium2001Cell::doneCheckBoxImage(style)
                                             : rowImage("ic_repeatcalender");
        return templateCheckBox(image, tint, iconWH).offset(6, 0);
    }
    auto tint = QuilletTodayMedium2001Cell::openCheckBoxTint(style);
    if (data.tmptriggerTime < 1)
        return templateCheckBox(rowImage("widgetundone"), tint, iconWH).offset(from17 ? 6 : 5, 0);
    return templateCheckBox(rowImage("ic_repeatcalender"), tint, iconWH).offset(6, 0);
}

UI::View ZuvoLargeToday2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    auto markView = mark(env);
    auto title = rowTitle(data,
                          {.font = rowFont(fontSize),
                           .finishedFontFrom26 = UI::Font::system(fontSize),
                           .openColor = primaryTextColor(style),
                           .finishedColor = mutedTextColor(style),
                           .strikeColor = primaryTextColor(style),
                           .leadingInset = scaleW,
                           .offsetX = 7},
                          env);
    // The style bar row gets twice the spacing, 10 against 5.
    return rowStack(style.widgetid == "32001" ? 10 : 5,
                    {rowsAreInteractive(env) ? rowCompletionButton(data, markView) : markView, title}, false,
                    rowTimeLabel(todayRowTimeText(data, style), mutedTextColor(style)));
}

}  // namespace quillet
