#include "QuilletWidgetExtension/TaskRowCells/QuilletLargeTodayCaiSeHuaXian2001Cell.h"

#include <string>

#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumTodayCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View QuilletLargeTodayCaiSeHuaXian2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    bool from17 = rowsAreInteractive(env);
    bool habit = isHabitTask(data);
    const std::string title = data.title.value_or("");
    auto font = rowFont(fontSize);
    auto muted = decoratedTodayMutedTextColor(style);

    UI::View stack;
    if (data.isFinish) {
        bool from26 = env.systemVersion.isAtLeast(26);
        auto text = UI::Text(title)
                        .font(from26 ? UI::Font::system(fontSize) : font)
                        .foregroundColor(muted)
                        .strikethrough(true, from26 ? UI::Color::black().opacity(0.3) : muted)
                        .lineLimit(1)
                        .padding(UI::Edges::leading, -scaleW)
                        .offset(6, 0);
        stack = titleStack(markerBand(title, font, finishedBandColor(style), scaleW, 0, {0, 4}), text);
    } else {
        auto text = UI::Text(title)
                        .font(font)
                        .foregroundColor(decoratedTodayPrimaryTextColor(style))
                        .padding(UI::Edges::leading, -scaleW)
                        .frame({.alignment = UI::Alignment::leading})
                        .offset(6, 0);
        stack = titleStack(markerBand(title, font, RoundedRectangleColor, scaleW, 0, {0, 4}), text);
    }

    UI::View icon = (habit ? habitIcon(data) : decoratedTodayCheckBox(data, style)).offset(habit ? 3 : 5, 0);
    std::vector<UI::View> lead;
    if (from17) {
        lead.push_back(rowCompletionButton(data, icon));
    } else if (style.widgetid == "11001") {
        lead.push_back(icon);
    }
    lead.push_back(stack);
    return rowStack(8, std::move(lead), false, rowTimeLabel(decoratedTodayRowTimeText(data), muted));
}

}  // namespace quillet
