/*
 * Builds one small list row as a horizontal stack of an optional mark, the title and a closing
 * spacer. body decides from the widget id whether there is a mark, then from the task whether that
 * mark is a habit icon or a check box. The check box becomes a button when rowsAreInteractive
 * allows it. The title's colour depends on the skin, and the strike line of a finished title also
 * on the system version.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCell.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowColors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

bool isSmallListWidget001(const ZVWidgetStyleModel& style) {
    return style.widgetid == "11001" || style.widgetid == "11001_App";
}

}  // namespace

UI::Color QuilletSmallInAppCell::smallRowTitleColor(const ZVWidgetStyleModel& style) {
    // Tested before the widget id, so this skin sets the title colour in whichever widget the row
    // appears, while "dark" does so just in the 11003 pair.
    if (style.skinId == "lansehuaduo") return UIColor("#031b38").withAlpha(1.0);
    if ((style.widgetid == "11003" || style.widgetid == "11003_App") && style.skinId == "dark") {
        return UIColor("#031b38");
    }
    return UIColor(style.chText);
}

UI::Color QuilletSmallInAppCell::smallRowCheckboxColor(const ZVWidgetStyleModel& style) {
    return listRowAccentColor(style, AccentRow::smallList);
}

UI::View QuilletSmallInAppCell::smallRowCheckbox() const {
    // The skin's accent colour applies to open tasks; a finished box takes the secondary text
    // colour instead.
    auto tint = data.isFinish ? rowSecondaryTextColor(widgetStyleModel) : smallRowCheckboxColor(widgetStyleModel);
    return templateCheckBox(rowImage(data.isFinish ? "widgetdone" : "widgetundone"), tint, 16).offset(5, 0);
}

UI::View QuilletSmallInAppCell::body(const UI::EnvironmentValues& environment) const {
    const auto& style = widgetStyleModel;
    const bool from17 = rowsAreInteractive(environment);
    std::vector<UI::View> row;
    if (isSmallListWidget001(style)) {
        if (isHabitTask(data)) {
            row.push_back(habitIcon(data).offset(3, 0));
        } else if (from17) {
            row.push_back(rowCompletionButton(data, smallRowCheckbox()).frame({.width = 18, .height = 19}));
        } else {
            row.push_back(smallRowCheckbox());
        }
    }

    const auto color = smallRowTitleColor(style);
    auto title = UI::Text(data.title.value_or("")).font(rowFont(fontSize));
    if (!data.isFinish) {
        title = title.foregroundColor(color.withAlpha(1.0))
                    .padding(UI::Edges::leading, -scaleW)
                    .frame({.alignment = UI::Alignment::leading});
    } else {
        const auto faded = color.withAlpha(0.38);
        UI::Color strike = faded;
        // The order matters: from 26 the line is black at 0.3 even for a habit, below 17 a habit
        // in the 11001 pair gets grey, and in the remaining cases the line keeps the faded title
        // colour.
        if (environment.systemVersion.isAtLeast(26)) {
            strike = UI::Color::black().opacity(0.3);
        } else if (!from17 && isSmallListWidget001(style) && isHabitTask(data)) {
            strike = UI::Color::systemGray();
        }
        title =
            title.foregroundColor(faded).strikethrough(true, strike).lineLimit(1).padding(UI::Edges::leading, -scaleW);
    }
    row.push_back(title.offset(6, 0));
    row.push_back(UI::Spacer());
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 5}, std::move(row));
}

}  // namespace quillet
