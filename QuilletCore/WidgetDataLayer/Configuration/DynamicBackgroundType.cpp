/*
 * Answers what a widget asks of a chosen background, whether it is light and which custom image to
 * draw, and wraps options into typed resolution results. The result factories convert the options
 * to base objects, call the base factory and wrap its result through the private constructor.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"

namespace quillet {

bool DynamicBackgroundType::isLightSkin() const {
    auto value = isLight();
    return value && *value == Platform::Intents::Number(1);
}

std::optional<std::string> DynamicBackgroundType::customBackgroundImageName(const std::string& widgetCode) const {
    auto name = widgetCustomBgImage();
    if (!name || name->find("widget_") == std::string::npos || name->find("_bgimage") == std::string::npos) {
        return std::nullopt;
    }
    static constexpr std::string_view token = "currentWidgetId";
    // Resuming after the inserted code keeps a code that contains the token from being replaced
    // again without end.
    for (size_t at = name->find(token); at != std::string::npos; at = name->find(token, at + widgetCode.size())) {
        name->replace(at, token.size(), widgetCode);
    }
    return name;
}

DynamicBackgroundTypeResolutionResult DynamicBackgroundTypeResolutionResult::successWithResolvedDynamicBackgroundType(
    DynamicBackgroundType option) {
    // Slicing to the base object loses nothing, since the class adds no data fields of its own.
    return DynamicBackgroundTypeResolutionResult(successWithResolvedObject(std::move(option)));
}

DynamicBackgroundTypeResolutionResult
DynamicBackgroundTypeResolutionResult::disambiguationWithDynamicBackgroundTypesToDisambiguate(
    std::vector<DynamicBackgroundType> options) {
    return DynamicBackgroundTypeResolutionResult(disambiguationWithObjectsToDisambiguate(
        std::vector<Platform::Intents::Object>(options.begin(), options.end())));
}

DynamicBackgroundTypeResolutionResult
DynamicBackgroundTypeResolutionResult::confirmationRequiredWithDynamicBackgroundTypeToConfirm(
    std::optional<DynamicBackgroundType> option) {
    // An absent option is passed on as an absent object.
    return DynamicBackgroundTypeResolutionResult(confirmationRequiredWithObjectToConfirm(
        option ? std::optional<Platform::Intents::Object>(std::move(*option)) : std::nullopt));
}

}  // namespace quillet
