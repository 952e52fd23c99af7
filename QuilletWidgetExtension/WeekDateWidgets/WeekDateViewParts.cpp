#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/URL.h"
#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/Colors.h"
#include "QuilletCore/WidgetDataLayer/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerSkins.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekMediumTodayIntent.h"

namespace quillet {

namespace UI = Platform::UI;

bool isWeekDecoratedSkin(const std::optional<std::string>& skinId) {
    static constexpr std::array<std::string_view, 8> skins = {"caisehuaxian",      "yekongxingqiu", "jianyuebiji",
                                                              "xiaokonglong",      "plainnotes",    "merrychrismas",
                                                              "caihongxiangrikui", "Galaxy"};
    return skinId && std::find(skins.begin(), skins.end(), *skinId) != skins.end();
}

std::string selectedDayLink(const std::string& prefix, const std::string& dayText) {
    auto link = prefix + dayText;
    return Platform::URL::isValid(link) ? link : "quillet://";
}

std::vector<UI::View> solidColorLayers(const UI::EnvironmentValues& environment,
                                       const std::shared_ptr<ZVWidgetStyleModel>& style) {
    if (!style->skinId || !WidgetManager::isSolidColorSkin(*style->skinId)) return {};
    if (environment.systemVersion.isAtLeast(16)) return {UI::Embed(WidgetSolidColorBackground{style}).erased()};
    UI::Color wash = *style->skinId == "white" ? UIColor("#FFFFFF") : UIColor(style->chPrimary);
    return {UI::Rectangle().fill(UIColor(style->widgetBgColor)), UI::Rectangle().fill(wash.withAlpha(0.16))};
}

UI::View filledBackgroundImage(const UI::Image& image, UI::Size size, double offsetY) {
    auto view = UI::ImageView(image)
                    .resizable({}, UI::ResizingMode::stretch)
                    .scaledToFill()
                    .frame({.width = size.width, .height = size.height});
    return offsetY == 0 ? view : view.offset(0, offsetY);
}

UI::View renderingModeBackgroundImage(const UI::EnvironmentValues& environment, const UI::Image& image, UI::Size size,
                                      double offsetY, double accentedOpacity) {
    if (!environment.systemVersion.isAtLeast(18) ||
        environment.widgetRenderingMode != Platform::WidgetKit::WidgetRenderingMode::accented) {
        return filledBackgroundImage(image, size, offsetY).erased();
    }
    auto view = UI::ImageView(image)
                    .resizable({}, UI::ResizingMode::stretch)
                    .widgetAccentedRenderingMode(Platform::WidgetKit::AccentedRenderingMode::desaturated)
                    .scaledToFill()
                    .frame({.width = size.width, .height = size.height});
    if (offsetY != 0) view = view.offset(0, offsetY);
    return view.widgetAccentable(false).opacity(accentedOpacity).erased();
}

UI::View addTaskIcon(const std::string& assetName, const UI::Color& tint, double side, double offsetX) {
    return UI::ImageView(UI::Assets::image(assetName).value_or(UI::Image()))
        .renderingMode(UI::TemplateRenderingMode::template_)
        .resizable({}, UI::ResizingMode::stretch)
        .foregroundColor(tint)
        .scaledToFill()
        .frame({.width = side, .height = side})
        .offset(offsetX, 0);
}

UI::View weekDayButton(const std::optional<std::string>& dayText, const UI::View& label) {
    return UI::Button(WeekMediumTodayIntent(dayText.value_or("")).invocation(), label)
        .buttonStyle(UI::ButtonStyle::plain)
        .minimumScaleFactor(1)
        .contentTransition(UI::ContentTransition::opacity);
}

double weekRowFontSize(const ZVWidgetStyleModel& style) {
    const double base = style.widgeSizeType == 3 ? 15 : 14;
    switch (style.fontSizeType) {
        case 0:
            return base + 2;
        case 1:
            return base + 4;
        case 2:
            return base + 6;
        default:
            return 14;
    }
}

}  // namespace quillet
