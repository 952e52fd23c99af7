/*
 * Merges a widget's stored style row with the choices of its configuration into a fresh row for
 * drawing. The work goes in layers: copy the row, apply the chosen background with its image and
 * colours, then apply the category and list. Later assignments win, so their order decides the
 * result. Once the image name is final, its preload is requested.
 */
#include "QuilletWidgetExtension/WidgetParts/ListWidgetStyle.h"

#include <algorithm>
#include <array>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"

namespace quillet {

bool isMediumImageSkin(std::string_view skinId) {
    static constexpr std::array<std::string_view, 13> skins = {
        "tennis",    "bear",      "afternoon_tea", "wintercabin", "christmaseve", "sky",       "grasspuppy",
        "mountfuji", "cuteotter", "tower",         "santa_claus", "goldengate",   "lighthouse"};
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

namespace {

// An unset number and a stored 0 both count as false; callers that must tell them apart test for
// presence first.
bool isSetAndNotZero(const std::optional<Platform::Intents::Number>& number) {
    return number && number->doubleValue() != 0;
}

std::optional<std::string> backgroundImage(const DynamicBackgroundType& background, const ZVWidgetStyleModel& row,
                                           const ListWidgetStyleRules& rules) {
    // Size class 1 is settled before the medium rule, so noMediumImage has no effect on it.
    if (rules.alwaysSmallImage || row.widgeSizeType == 1) return background.widgetBgSmall();
    if (row.widgeSizeType == 2 && !rules.noMediumImage) {
        auto skin = background.skinId();
        if (skin && isMediumImageSkin(*skin)) {
            auto medium = background.widgetBgMedium();
            return medium ? medium : background.widgetBgLagre();
        }
    }
    return background.widgetBgLagre();
}

}  // namespace

std::shared_ptr<ZVWidgetStyleModel> makeListWidgetStyleModel(std::shared_ptr<ZVWidgetStyleModel> storedRow,
                                                             const ListWidgetStyleChoices& choices,
                                                             const ListWidgetStyleRules& rules) {
    auto style = storedRow ? storedRow->copy() : std::make_shared<ZVWidgetStyleModel>();
    const auto& background = choices.dynamicBackground;
    // A background without an identifier counts as not chosen, so the row keeps its stored skin,
    // image and colours.
    if (!background || !background->identifier()) {
        if (choices.hasListOptions) {
            style->fontSizeType = fontSizeType(choices.dynamicFontSize).value_or(0);
            // Unset keeps the stored flag here, unlike the branch with a background, where unset
            // turns it off.
            if (choices.dynamicShowCompleted) style->showCompletedTask = isSetAndNotZero(choices.dynamicShowCompleted);
        }
    } else {
        // The style takes the identifier as its skin id, while the medium-image test in
        // backgroundImage reads the background's own skin id.
        style->skinId = background->identifier();
        style->widgetThemeBgImage = backgroundImage(*background, *style, rules);
        // A custom image replaces the one picked by size class, and the header image below
        // replaces both. For identifier "bear" the header rule ends with "bear_headerimage".
        if (auto custom = background->customBackgroundImageName(rules.widgetId)) style->widgetThemeBgImage = custom;
        if (rules.headerImage) style->widgetThemeBgImage = *style->skinId + "_headerimage";
        // Colours are copied even when absent, so a stored colour never mixes with the chosen
        // skin.
        style->chPrimary = background->chPrimary();
        style->chText = background->chText();
        style->widgetBgColor = background->widgetBgColor();
        if (choices.hasListOptions) {
            style->showCompletedTask = isSetAndNotZero(choices.dynamicShowCompleted);
            style->fontSizeType = fontSizeType(choices.dynamicFontSize).value_or(0);
        }
        style->isLight = background->isLightSkin();
    }
    if (choices.hasListOptions) {
        if (choices.dynamicCategory) {
            if (auto name = choices.dynamicCategory->categoryname()) style->selTaskCategoryName = *name;
        }
        // An unspecified list, like a category without a name, leaves the stored value in place.
        if (auto list = listType(choices.dynamicList)) style->listType = *list;
    }
    // This must follow all image assignments to request the final name. It also runs for a skin
    // and image that came from the stored row alone.
    if (style->skinId && style->widgetThemeBgImage && !style->widgetThemeBgImage->empty()) {
        ZVThemeDownloaderWidget::preloadImage(*style->widgetThemeBgImage, *style->skinId);
    }
    return style;
}

}  // namespace quillet
