/*
 * Builds one row from a mark, a title and a time label, with colours looked up by skin id. body
 * gets the mark from checkBoxContent, wraps it in the completion button when rows are interactive,
 * and passes the parts to rowStack. The colour tables test their named skins first and end in a
 * return based on the style's chText or chPrimary, which serves the other skins and a missing one.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::Color QuilletTodayMedium2001Cell::doneCheckBoxTint(const ZVWidgetStyleModel& style) {
    if (style.skinId == "lansehuaduo") return UIColor("#031b38").withAlpha(0.2);
    // Here a finished box keeps full opacity, where the default fades to 0.38.
    if (style.skinId == "Galaxy") return UIColor(style.chText).withAlpha(1);
    return UIColor(style.chText).withAlpha(0.38);
}

UI::Color QuilletTodayMedium2001Cell::openCheckBoxTint(const ZVWidgetStyleModel& style) {
    if (style.skinId == "lansehuaduo") return UIColor("#0894FF");
    if (style.skinId == "Galaxy") return UIColor("#FFF0A4");
    return UIColor(style.chPrimary);
}

UI::Color QuilletTodayMedium2001Cell::finishedTitleColor(const ZVWidgetStyleModel& style) {
    if (style.skinId == "lansehuaduo") return UIColor("#031B38").withAlpha(0.38);
    if (style.skinId == "astronaut") return UIColor("#FFFFFF").withAlpha(0.38);
    return UIColor(style.chText).withAlpha(0.38);
}

UI::Color QuilletTodayMedium2001Cell::doneBarColor(const ZVWidgetStyleModel& style) {
    if (style.skinId == "Galaxy") return UIColor("#FFFFFF").withAlpha(0.38);
    return UIColor(style.chPrimary).withAlpha(0.38);
}

UI::Color QuilletTodayMedium2001Cell::openBarColor(const ZVWidgetStyleModel& style) {
    if (style.skinId == "Galaxy") return UIColor("#FFFFFF").withAlpha(1);
    return UIColor(style.chPrimary).withAlpha(1);
}

std::optional<UI::Image> QuilletTodayMedium2001Cell::doneCheckBoxImage(const ZVWidgetStyleModel& style) {
    const std::string skin = style.skinId.value_or("");
    if (skin == "yekongxingqiu") return rowImageTinted("widgetdone", UI::Color::white());
    // Just these skins get a finished image with their id as prefix. Another one, such as "blue",
    // falls through to the plain "widgetdone", so a skin's own image has to be listed here to be
    // used.
    for (const char* decorated : {"caisehuaxian", "jianyuebiji", "merrychrismas", "caihongxiangrikui", "Galaxy"}) {
        if (skin == decorated) return rowImage(skin + "widgetdone");
    }
    return rowImage("widgetdone");
}

UI::View QuilletTodayMedium2001Cell::checkBoxContent(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    // Tested before the habit check, so in these widgets a habit shows the bar too and not its
    // icon.
    if (style.widgetid == "32001" || style.widgetid == "32001_App") {
        return styleBar(data.isFinish ? doneBarColor(style) : openBarColor(style));
    }
    if (isHabitTask(data)) return habitIcon(data).offset(4, 0);
    auto tint = data.isFinish ? doneCheckBoxTint(style) : openCheckBoxTint(style);
    // Zero and negative values give the ordinary check box. From 1 upwards the repeat icon is
    // drawn for open and finished tasks alike, and the tint alone tells them apart.
    if (data.tmptriggerTime < 1) {
        auto image = data.isFinish ? doneCheckBoxImage(style) : rowImage("widgetundone");
        return templateCheckBox(image, tint, iconWH).offset(rowsAreInteractive(env) ? 6 : 5, 0);
    }
    return templateCheckBox(rowImage("ic_repeatcalender"), tint, iconWH).offset(6, 0);
}

UI::View QuilletTodayMedium2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    auto mark = checkBoxContent(env);
    auto title = rowTitle(data,
                          {.font = rowFont(fontSize),
                           .openColor = UIColor(style.chText).withAlpha(1),
                           .finishedColor = finishedTitleColor(style),
                           .strikeColor = finishedTitleColor(style),
                           .leadingInset = scaleW,
                           .offsetX = 6},
                          env);
    return rowStack(style.widgetid == "32001" ? 3 : 5,
                    {rowsAreInteractive(env) ? rowCompletionButton(data, mark) : mark, title}, false,
                    rowTimeLabel(todayRowTimeText(data, style), UIColor(style.chText).withAlpha(0.38)));
}

}  // namespace quillet
