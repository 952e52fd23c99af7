/*
 * Builds one small list row whose title lies over a coloured band, with a mark in front of it in
 * the widgets 11001 and 11001_App. body first makes the title stack for the open or finished
 * state, then puts the mark into the lead list and appends the title stack last, which fixes their
 * order. A special style found for the skin can change the gap between the two.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"

#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

std::optional<UI::Image> QuilletSmallInAppCellCaiSeHuaXian::openCheckBoxImage(const ZVWidgetStyleModel& style,
                                                                              int64_t cellIndex) {
    const std::string skin = style.skinId.value_or("");
    std::string name = specialStyleUndoneIconName(style, cellIndex).value_or(skin + "widgetundone");
    // These two skins return before name is used: they take the generic image in a fixed tint,
    // whatever the lookup by cellIndex found.
    if (skin == "yekongxingqiu") return rowImageTinted("widgetundone", UI::Color::white());
    if (skin == "Galaxy") return rowImageTinted("widgetundone", UIColor("#FFF0A4"));
    return rowImage(name);
}

std::optional<UI::Image> QuilletSmallInAppCellCaiSeHuaXian::doneCheckBoxImage(const ZVWidgetStyleModel& style) {
    const std::string skin = style.skinId.value_or("");
    // "Galaxy" has no case here, unlike in openCheckBoxImage, so its finished box is the image
    // "Galaxywidgetdone" without a tint.
    if (skin == "yekongxingqiu") return rowImageTinted("widgetdone", UI::Color::white());
    return rowImage(skin + "widgetdone");
}

UI::Color QuilletSmallInAppCellCaiSeHuaXian::primaryTextColor(const ZVWidgetStyleModel& style) {
    return decoratedPrimaryTextColor(style, DecoratedRow::small);
}

UI::Color QuilletSmallInAppCellCaiSeHuaXian::mutedTextColor(const ZVWidgetStyleModel& style) {
    return decoratedMutedTextColor(style, DecoratedRow::small);
}

UI::View QuilletSmallInAppCellCaiSeHuaXian::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    auto special = specialStyleForSkin(style);
    const std::string title = data.title.value_or("");
    auto font = rowFont(fontSize);

    UI::View stack;
    if (data.isFinish) {
        auto muted = mutedTextColor(style);
        bool from26 = env.systemVersion.isAtLeast(26);
        // Both states shift the band by the same (0, 4), so it stays in place when the task is
        // finished; what changes is the band's colour, the text colour and the strike line.
        stack = decoratedTitleStack(title, scaleW,
                                    {.font = font,
                                     .color = muted,
                                     .strike = std::pair(true, from26 ? UI::Color::black().opacity(0.3) : muted),
                                     .bandColor = finishedBandColor(style),
                                     .bandOffset = {0, 4}});
    } else {
        stack = decoratedTitleStack(title, scaleW,
                                    {.font = font,
                                     .color = primaryTextColor(style),
                                     .leadingFrame = true,
                                     .bandColor = RoundedRectangleColor,
                                     .bandOffset = {0, 4}});
    }

    std::vector<UI::View> lead;
    if (style.widgetid == "11001" || style.widgetid == "11001_App") {
        if (isHabitTask(data)) {
            lead.push_back(habitIcon(data).offset(-2, 0));
        } else {
            auto checkBox = rowIcon(data.isFinish ? doneCheckBoxImage(style) : openCheckBoxImage(style, cellIndex),
                                    UI::ContentMode::fill, iconWH);
            // The 18 by 19 frame belongs to the button. Below system version 17 the bare check box
            // is added and keeps the size given by iconWH.
            lead.push_back(rowsAreInteractive(env)
                               ? rowCompletionButton(data, checkBox).frame({.width = 18, .height = 19})
                               : checkBox);
        }
    }
    // The title layers go in as a single child, so the spacing below falls once, between mark and
    // title, and has nothing to separate when there is no mark.
    lead.push_back(UI::HStack({.alignment = UI::VerticalAlignment::center}, {stack}));
    // Both the special style and its spacing can be absent, and either absence gives 5. The test
    // is for presence, so a stored spacing of 0 would be kept.
    double spacing = special && special->checkboxTextSpacing ? *special->checkboxTextSpacing : 5;
    return rowStack(spacing, std::move(lead), false, std::nullopt);
}

}  // namespace quillet
