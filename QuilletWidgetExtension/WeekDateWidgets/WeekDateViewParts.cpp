/*
 * Builds the header row, day links, background layers, icons and day buttons that week views
 * assemble into their layouts. The functions keep no state: system version and rendering mode come
 * in through the environment or a flag, and the skin through the style. Both background picture
 * functions end in backgroundPicture, and the rendering-mode one falls back to the plain one
 * unless widgets are accented on version 18 or later.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/URL.h"
#include "Platform/UI/Assets.h"
#include "Platform/UI/IntentButton.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekMediumTodayIntent.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

bool isWeekDecoratedSkin(const std::optional<std::string>& skinId) {
    static constexpr std::array<std::string_view, 8> skins = {"caisehuaxian",      "yekongxingqiu", "jianyuebiji",
                                                              "xiaokonglong",      "plainnotes",    "merrychrismas",
                                                              "caihongxiangrikui", "Galaxy"};
    // The null check comes first, so a style without a skin counts as undecorated. The match is
    // exact and case-sensitive: "Galaxy" matches, "galaxy" does not.
    return skinId && std::find(skins.begin(), skins.end(), *skinId) != skins.end();
}

UI::View weekHeaderRow(UI::View title, UI::View date, UI::View emptyIcon, UI::View plusIcon,
                       const std::string& addTaskLink, bool accents) {
    // Accenting happens before the icons are wrapped in links, so it sits on the icon views rather
    // than on the links.
    if (accents) {
        title = title.contentTransition(UI::ContentTransition::identity).widgetAccentable(true);
        date = date.contentTransition(UI::ContentTransition::identity).widgetAccentable(true);
        emptyIcon = emptyIcon.widgetAccentable(true);
        plusIcon = plusIcon.widgetAccentable(true);
    }
    return UI::HStack({.alignment = UI::VerticalAlignment::center},
                      {title, date, UI::Spacer(), UI::Link(addTaskLink, emptyIcon), UI::Link(addTaskLink, plusIcon)});
}

std::string selectedDayLink(const std::string& prefix, const std::string& dayText) {
    auto link = prefix + dayText;
    return Platform::URL::isValid(link) ? link : "quillet://";
}

std::vector<UI::View> solidColorLayers(const UI::EnvironmentValues& environment,
                                       const std::shared_ptr<ZVWidgetStyleModel>& style) {
    // The style pointer must not be null; a missing skin id is tested before it is read.
    if (!style->skinId || !WidgetManager::isSolidColorSkin(*style->skinId)) return {};
    if (environment.systemVersion.isAtLeast(16)) return {UI::Embed(WidgetSolidColorBackground{style}).erased()};
    UI::Color wash = *style->skinId == "white" ? UIColor("#FFFFFF") : UIColor(style->chPrimary);
    return {UI::Rectangle().fill(UIColor(style->widgetBgColor)), UI::Rectangle().fill(wash.withAlpha(0.16))};
}

UI::View filledBackgroundImage(const UI::Image& image, UI::Size size, double offsetY) {
    // Zero is passed on as no offset, not as an offset of 0.
    return backgroundPicture(image, size, offsetY == 0 ? std::nullopt : std::optional(offsetY));
}

UI::View renderingModeBackgroundImage(const UI::EnvironmentValues& environment, const UI::Image& image, UI::Size size,
                                      double offsetY, double accentedOpacity) {
    // The version test short-circuits, so the rendering mode is read only from 18 on.
    if (!environment.systemVersion.isAtLeast(18) || environment.get<Platform::WidgetKit::WidgetRenderingModeKey>() !=
                                                        Platform::WidgetKit::WidgetRenderingMode::accented) {
        return filledBackgroundImage(image, size, offsetY).erased();
    }
    return backgroundPicture(image, size, offsetY == 0 ? std::nullopt : std::optional(offsetY), accentedOpacity)
        .erased();
}

UI::View addTaskIcon(const std::string& assetName, const UI::Color& tint, double side, double offsetX) {
    // An asset name that is not found yields an empty image, so the icon view is still built with
    // its frame.
    return UI::ImageView(UI::Assets::image(assetName).value_or(UI::Image()))
        .renderingMode(UI::TemplateRenderingMode::template_)
        .resizable({}, UI::ResizingMode::stretch)
        .foregroundColor(tint)
        .scaledToFill()
        .frame({.width = side, .height = side})
        .offset(offsetX, 0);
}

UI::View weekDayButton(const std::optional<std::string>& dayText, const UI::View& label) {
    // A missing day text becomes an empty one, so the strip cell still gets a button.
    return UI::Button(WeekMediumTodayIntent(dayText.value_or("")).invocation(), label)
        .buttonStyle(UI::ButtonStyle::plain)
        .minimumScaleFactor(1)
        .contentTransition(UI::ContentTransition::opacity);
}

}  // namespace quillet
