/*
 * Draws one task row of the medium date widget. The body first chooses the mark from the task's
 * kind and state, then derives the colours of the title, the strike line and the time from one
 * base colour, and lastly joins the parts in a row stack. The system version decides whether the
 * check box is a button, which font is used and whether the mark and title are grouped.
 */
#include "QuilletWidgetExtension/TaskRowCells/ZuvoDateMedium2002Cell.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowColors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::Color ZuvoDateMedium2002Cell::accentColor(const ZVWidgetStyleModel& style) {
    return listRowAccentColor(style, AccentRow::dateMedium);
}

UI::View ZuvoDateMedium2002Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    bool from17 = rowsAreInteractive(env);
    UI::View mark;
    if (isHabitTask(data)) {
        mark = habitIcon(data);
    } else {
        mark = data.isFinish ? templateCheckBox(rowImage("widgetdone"), rowSecondaryTextColor(style), iconWH)
                             : templateCheckBox(rowImage("widgetundone"), accentColor(style), iconWH);
        if (from17) mark = rowCompletionButton(data, mark);
    }
    // This skin replaces the text colour for the title and the time only; the finished mark takes
    // its colour from rowSecondaryTextColor.
    auto base = style.skinId == "lansehuaduo" ? UIColor("#031b38") : UIColor(style.chText);
    // Below 17 a habit's title sits 2 points left of its slot, except in widget 11001.
    double titleX = !from17 && isHabitTask(data) && style.widgetid != "11001" ? -2 : 2;
    // The strike line keeps the finished title's colour on every version, because the black line
    // from 26 is switched off.
    auto title = rowTitle(data,
                          {.font = from17 ? UI::Font::system(fontSize) : rowFont(fontSize),
                           .openColor = base.withAlpha(1),
                           .finishedColor = base.withAlpha(0.38),
                           .strikeColor = base.withAlpha(0.38),
                           .blackStrikeFrom26 = false,
                           .leadingInset = scaleW,
                           .offsetX = titleX},
                          env);
    // The time has alpha 0.38 for open and finished tasks alike.
    return rowStack(5, {mark, title}, from17, rowTimeLabel(rowTimeText(data, style), base.withAlpha(0.38)));
}

}  // namespace quillet
