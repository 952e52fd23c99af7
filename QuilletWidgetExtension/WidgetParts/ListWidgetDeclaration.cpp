/*
 * Handles the parts of a list widget that need only its traits, so the provider and entry view
 * templates can share them. A snapshot or timeline request first runs its prepare step on the
 * stored day selection, before the entry is built. A timeline request then gathers the skin image
 * names to load before the hand-over, while the style row is built separately, when the entry view
 * draws itself.
 */
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

namespace quillet {

void prepareListWidgetSnapshot(const ListWidgetTraits& traits) {
    // Today becomes the selected day; no selection day is recorded, so the next timeline forgets it.
    if (traits.selectsDay) appGroupDefaults().set("dateTimeString", WidgetDayText::current().today());
}

void prepareListWidgetTimeline(const ListWidgetTraits& traits) {
    if (traits.selectsDay) WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
}

std::vector<std::string> listWidgetImagesToPreload(ListWidgetImages images,
                                                   const std::optional<DynamicBackgroundType>& dynamicBackground) {
    if (!dynamicBackground) return {};
    const auto& background = *dynamicBackground;
    switch (images) {
        case ListWidgetImages::small:
            return presentImageNames({background.widgetBgSmall()});
        case ListWidgetImages::mediumThenLarge: {
            std::vector<std::optional<std::string>> names;
            // The large image is listed for every skin because the style falls back to it when the
            // medium one is missing. With both images set, "bear" gives medium then large, while
            // "blue" gives large alone.
            auto skin = background.skinId();
            if (skin && isMediumImageSkin(*skin)) names.push_back(background.widgetBgMedium());
            names.push_back(background.widgetBgLagre());
            return presentImageNames(names);
        }
        case ListWidgetImages::smallMediumLarge:
            return presentImageNames(
                {background.widgetBgSmall(), background.widgetBgMedium(), background.widgetBgLagre()});
    }
    return {};
}

std::shared_ptr<ZVWidgetStyleModel> listWidgetStyleModel(const ListWidgetTraits& traits,
                                                         const ListWidgetStyleChoices& choices) {
    // The widget id serves twice: it finds the stored row, and it is passed on for the name of a
    // custom background image.
    return makeListWidgetStyleModel(
        ZVWidgetDataBaseManger::shared().styleRow(traits.widgetId), choices,
        {.widgetId = traits.widgetId, .noMediumImage = traits.noMediumImage, .headerImage = traits.headerImage});
}

}  // namespace quillet
