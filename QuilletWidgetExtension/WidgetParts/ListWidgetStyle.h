#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Intents/Number.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationEnumerations.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicCategory.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// The skins whose medium widgets have a background image of their own.
bool isMediumImageSkin(std::string_view skinId);

// The choices of a list widget's configuration intent that the style merges in.
struct ListWidgetStyleChoices {
    std::optional<DynamicBackgroundType> dynamicBackground;
    FontSize dynamicFontSize = FontSize::unspecified;
    ListType dynamicList = ListType::unspecified;
    std::optional<DynamicCategory> dynamicCategory;
    std::optional<Platform::Intents::Number> dynamicShowCompleted;
    // False for an intent with a background parameter only: its font size, completed and list options are
    // left as stored.
    bool hasListOptions = true;
};

// The choices of a list or week widget's configuration intent (a week widget's intent has no list option).
template <typename Intent>
ListWidgetStyleChoices listWidgetStyleChoices(const Intent& intent) {
    ListWidgetStyleChoices choices{.dynamicBackground = intent.dynamicBackground(),
                                   .dynamicFontSize = intent.dynamicFontSize(),
                                   .dynamicCategory = intent.dynamicCategory(),
                                   .dynamicShowCompleted = intent.dynamicShowCompleted()};
    if constexpr (requires { intent.dynamicList(); }) choices.dynamicList = intent.dynamicList();
    return choices;
}

// How one widget's style differs from the medium list widget's.
struct ListWidgetStyleRules {
    std::string widgetId;
    bool alwaysSmallImage = false;  // the background image is the small one whatever the row's size class
    bool noMediumImage = false;     // size class 1 takes the small image, every other class the large one
    bool headerImage = false;       // a chosen background draws "<skin>_headerimage"
};

// The widget's stored style row merged with its configuration: a new row on every call, never written back.
// A chosen background's image is checked (without waiting) through the skin image service.
std::shared_ptr<ZVWidgetStyleModel> makeListWidgetStyleModel(std::shared_ptr<ZVWidgetStyleModel> storedRow,
                                                             const ListWidgetStyleChoices& choices,
                                                             const ListWidgetStyleRules& rules);

}  // namespace quillet
