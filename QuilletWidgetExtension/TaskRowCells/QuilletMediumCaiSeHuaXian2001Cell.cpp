#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"

#include <algorithm>
#include <array>
#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Skins with both check boxes of their own; "caihongxiangrikui" has only its own open one, "Galaxy" and
// "lansehuaduo" only their own finished one.
constexpr std::array<std::string_view, 13> kOwnCheckBoxSkins = {
    "caisehuaxian", "jianyuebiji",  "merrychrismas",   "plainnotes", "Blossom",        "FloralWhisper", "NeonBorder",
    "StickyNotes",  "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer", "CozyChristmas"};

bool hasOwnCheckBox(const std::string& skin) {
    return std::find(kOwnCheckBoxSkins.begin(), kOwnCheckBoxSkins.end(), skin) != kOwnCheckBoxSkins.end();
}

}  // namespace

std::optional<UI::Image> QuilletMediumCaiSeHuaXian2001Cell::openCheckBoxImage(const ZVWidgetStyleModel& style,
                                                                              int64_t cellIndex) {
    const std::string skin = style.skinId.value_or("");
    std::string name = "widgetundone";
    if (hasOwnCheckBox(skin) || skin == "caihongxiangrikui") name = skin + "widgetundone";
    if (auto special = specialStyleUndoneIconName(style, cellIndex)) name = *special;
    if (skin == "yekongxingqiu") return rowImageTinted("widgetundone", UI::Color::white());
    if (skin == "Galaxy") return rowImageTinted("widgetundone", UIColor("#FFF0A4"));
    return rowImage(name);
}

std::optional<UI::Image> QuilletMediumCaiSeHuaXian2001Cell::doneCheckBoxImage(const ZVWidgetStyleModel& style) {
    const std::string skin = style.skinId.value_or("");
    std::string name = "widgetdone";
    if (hasOwnCheckBox(skin) || skin == "Galaxy" || skin == "lansehuaduo") name = skin + "widgetdone";
    if (auto special = specialStyleForSkin(style)) name = special->doneIcon.value_or(skin + "widgetdone");
    if (skin == "yekongxingqiu") return rowImageTinted("widgetdone", UI::Color::white());
    return rowImage(name);
}

UI::Color QuilletMediumCaiSeHuaXian2001Cell::primaryTextColor(const ZVWidgetStyleModel& style) {
    return decoratedPrimaryTextColor(style, DecoratedRow::medium);
}

UI::Color QuilletMediumCaiSeHuaXian2001Cell::mutedTextColor(const ZVWidgetStyleModel& style) {
    return decoratedMutedTextColor(style, DecoratedRow::medium);
}

UI::View QuilletMediumCaiSeHuaXian2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    auto special = specialStyleForSkin(style);
    bool setsIconSize = special && special->checkboxIconSize;
    // The special style's shift of the title stacks (from version 17 only).
    double s = special && special->checkboxTextOffsetX ? *special->checkboxTextOffsetX : setsIconSize ? -10 : 0;
    bool from17 = rowsAreInteractive(env);
    bool habit = isHabitTask(data);
    const std::string title = data.title.value_or("");
    auto font = rowFont(fontSize);

    auto finishedStack = [&](UI::Point band, UI::Point titleOffset) {
        auto muted = mutedTextColor(style);
        bool from26 = env.systemVersion.isAtLeast(26);
        auto text = UI::Text(title)
                        .font(font)
                        .foregroundColor(muted)
                        .strikethrough(from26 || data.isFinish, from26 ? UI::Color::black().opacity(0.3) : muted)
                        .lineLimit(1)
                        .padding(UI::Edges::leading, -scaleW)
                        .offset(titleOffset.x, titleOffset.y);
        return titleStack(markerBand(title, font, finishedBandColor(style), scaleW, 5, band), text);
    };
    auto openStack = [&](UI::Point band, UI::Point titleOffset) {
        auto text = UI::Text(title)
                        .font(font)
                        .foregroundColor(primaryTextColor(style))
                        .padding(UI::Edges::leading, -scaleW)
                        .frame({.alignment = UI::Alignment::leading})
                        .offset(titleOffset.x, titleOffset.y);
        return titleStack(markerBand(title, font, RoundedRectangleColor, scaleW, 5, band), text);
    };

    UI::View icon = habit ? rowIcon(rowImage(data.tplIdentify.value_or("") + "_small"), UI::ContentMode::fit, 20)
                          : rowIcon(data.isFinish ? doneCheckBoxImage(style) : openCheckBoxImage(style, cellIndex),
                                    UI::ContentMode::fill, iconWH);
    double spacing = special && special->checkboxTextSpacing ? *special->checkboxTextSpacing : 8;
    auto time =
        rowTimeLabel(rowTimeText(data, style), mutedTextColor(style)).offset(style.skinId == "lansehuaduo" ? 10 : 0, 0);

    if (from17) {
        double iconX = habit ? 2 : (style.widgetid == "12002" || setsIconSize) ? 0 : 5;
        UI::View stack = habit && data.isFinish ? finishedStack({-5 + s, 4}, {1, 0})
                         : habit                ? openStack({-3 + s, 4}, {3, 0})
                         : data.isFinish        ? finishedStack({-3 + s, 4}, {3 + s, 0})
                                                : openStack({-3 + s, 4}, {3 + s, 0});
        auto button = rowCompletionButton(data, UI::Group({icon.offset(iconX, 0), stack}));
        return rowStack(spacing, {button}, false, time);
    }

    double iconX = 0;
    UI::View stack;
    if (style.widgetid == "11001") {
        iconX = habit ? 2 : setsIconSize ? 0 : 5;
        stack = finishedStack({-3, 4}, {3, 0});
    } else if (habit) {
        iconX = 2;
        stack = openStack({-6, 4}, {0, 0});
    } else {
        iconX = setsIconSize ? 0 : style.widgetid == "12002" ? -5 : 0;
        stack = data.isFinish ? finishedStack({-3, 4}, {3, 0}) : openStack({-3, 4}, {3, 0});
    }
    return rowStack(spacing, {icon.offset(iconX, 0), stack}, false, time);
}

}  // namespace quillet
