#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumTodayCaiSeHuaXian2001Cell.h"

#include <string>

#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View decoratedTodayCheckBox(const ZVWidgetModel& task, const ZVWidgetStyleModel& style) {
    auto name = style.skinId.value_or("") + (task.isFinish ? "widgetdone" : "widgetundone");
    return rowIcon(rowImage(name), UI::ContentMode::fill, 14);
}

UI::View QuilletMediumTodayCaiSeHuaXian2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    bool from17 = rowsAreInteractive(env);
    bool habit = isHabitTask(data);
    const std::string title = data.title.value_or("");
    auto font = from17 ? UI::Font::system(fontSize) : rowFont(fontSize);
    auto muted = decoratedTodayMutedTextColor(style);

    auto finishedStack = [&](UI::Point band, UI::Point titleOffset) {
        auto text = UI::Text(title)
                        .font(font)
                        .foregroundColor(muted)
                        .strikethrough(data.isFinish, muted)
                        .lineLimit(1)
                        .padding(UI::Edges::leading, -scaleW)
                        .offset(titleOffset.x, titleOffset.y);
        return titleStack(markerBand(title, font, finishedBandColor(style), scaleW, 0, band), text);
    };
    auto openStack = [&](UI::Point band, UI::Point titleOffset) {
        auto text = UI::Text(title)
                        .font(font)
                        .foregroundColor(decoratedTodayPrimaryTextColor(style))
                        .padding(UI::Edges::leading, -scaleW)
                        .frame({.alignment = UI::Alignment::leading})
                        .offset(titleOffset.x, titleOffset.y);
        return titleStack(markerBand(title, font, RoundedRectangleColor, scaleW, 0, band), text);
    };

    UI::View icon = habit ? habitIcon(data) : decoratedTodayCheckBox(data, style);
    auto time = rowTimeLabel(decoratedTodayRowTimeText(data), muted);

    if (from17) {
        UI::View stack = habit && data.isFinish ? finishedStack({-5, 4}, {1, 0})
                         : data.isFinish        ? finishedStack({-3, 4}, {3, 0})
                                                : openStack({-3, 4}, {3, 0});
        auto button = rowCompletionButton(data, UI::Group({icon.offset(habit ? 2 : 5, 0), stack}));
        return rowStack(8, {button}, false, time);
    }

    double iconX = 0;
    UI::View stack;
    bool is12002 = style.widgetid == "12002";
    if (style.widgetid == "11001") {
        iconX = habit ? 2 : 5;
        stack = finishedStack({-3, 4}, {3, 0});
    } else if (habit) {
        iconX = is12002 ? -7 : -2;
        stack = openStack({-6, 4}, {0, 0});
    } else {
        iconX = is12002 ? -5 : 0;
        stack = data.isFinish ? finishedStack({-3, 4}, {3, 0}) : openStack({-3, 4}, {3, 0});
    }
    return rowStack(8, {icon.offset(iconX, 0), stack}, false, time);
}

}  // namespace quillet
