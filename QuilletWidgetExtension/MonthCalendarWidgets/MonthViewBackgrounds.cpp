/*
 * Chooses what lies behind a month view: a colour layer that depends on the skin and the system
 * version, or a skin picture. Both rendering-mode views go through monthBackgroundPicture and
 * differ in the vertical offset they pass; the accented state is read from the environment each
 * time a body is built.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthViewBackgrounds.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

bool usesDecoratedMonthLayout(const ZVWidgetStyleModel& style) {
    return style.skinId && skinSetContains(decoratedSkinIDs, *style.skinId);
}

std::optional<UI::View> monthSolidLayer(const std::shared_ptr<ZVWidgetStyleModel>& style,
                                        const UI::EnvironmentValues& environment) {
    // The decorated test wins, so a skin listed in both sets gets no solid layer. The skinId check
    // has to stand before the dereference that follows it.
    if (usesDecoratedMonthLayout(*style) || !style->skinId || !skinSetContains(solidColorSkinIDs, *style->skinId)) {
        return std::nullopt;
    }
    if (environment.systemVersion.isAtLeast(16)) return UI::Embed(WidgetSolidColorBackground{style});
    UI::Color wash = style->skinId == "white" ? UIColor("#FFFFFF") : UIColor(style->chPrimary);
    return UI::ZStack(
        {UI::Rectangle().fill(UIColor(style->widgetBgColor)), UI::Rectangle().fill(wash.withAlpha(0.16))});
}

UI::View monthBackgroundPicture(const UI::Image& image, UI::Size size, std::optional<double> offsetY, bool accented) {
    return backgroundPicture(image, size, offsetY, accented ? std::optional(0.3) : std::nullopt);
}

UI::View WidgetRenderingModeView33001::body(const UI::EnvironmentValues& environment) const {
    return monthBackgroundPicture(bgImage, geo, std::nullopt, drawsAccentedBackground(environment));
}

UI::View WidgetRenderingModeView32001::body(const UI::EnvironmentValues& environment) const {
    // Only an absent offset becomes -85; an explicit 0 stays 0.
    return monthBackgroundPicture(bgImage, geo, bgImageOffSet.value_or(-85), drawsAccentedBackground(environment));
}

}  // namespace quillet
