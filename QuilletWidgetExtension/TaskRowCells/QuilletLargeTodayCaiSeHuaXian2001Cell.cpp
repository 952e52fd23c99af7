/*
 * Builds the decorated today row for large layouts: an optional icon, the title stacked over its
 * colour band, and the time. The finished state chooses between two title stacks, while the system
 * version and widget id decide whether the icon is a button, a plain view or left out. Both stacks
 * put the title at 6 and the band 4 lower, so a row keeps its layout when the task is finished.
 */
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

    bool from26 = env.systemVersion.isAtLeast(26);
    // A finished title takes its band colour from the skin and is struck through; an open one uses
    // the caller's RoundedRectangleColor and has no strike. From 26 the finished text switches to
    // the plain system font and a black strike at 0.3.
    UI::View stack = data.isFinish ? decoratedTitleStack(
                                         title, scaleW,
                                         {.font = font,
                                          .textFont = from26 ? UI::Font::system(fontSize) : font,
                                          .color = muted,
                                          .strike = std::pair(true, from26 ? UI::Color::black().opacity(0.3) : muted),
                                          .offset = UI::Point{6, 0},
                                          .bandColor = finishedBandColor(style),
                                          .bandOffset = {0, 4}})
                                   : decoratedTitleStack(title, scaleW,
                                                         {.font = font,
                                                          .color = decoratedTodayPrimaryTextColor(style),
                                                          .leadingFrame = true,
                                                          .offset = UI::Point{6, 0},
                                                          .bandColor = RoundedRectangleColor,
                                                          .bandOffset = {0, 4}});

    UI::View icon = (habit ? habitIcon(data) : decoratedTodayCheckBox(data, style)).offset(habit ? 3 : 5, 0);
    std::vector<UI::View> lead;
    // Habits are wrapped in the button here too, unlike in the list rows. Below 17 a widget other
    // than 11001 gets the title alone, so lead holds one or two views.
    if (from17) {
        lead.push_back(rowCompletionButton(data, icon));
    } else if (style.widgetid == "11001") {
        lead.push_back(icon);
    }
    lead.push_back(stack);
    return rowStack(8, std::move(lead), false, rowTimeLabel(decoratedTodayRowTimeText(data), muted));
}

}  // namespace quillet
