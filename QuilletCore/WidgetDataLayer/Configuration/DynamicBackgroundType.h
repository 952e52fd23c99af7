#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Intents/Object.h"
#include "Platform/Intents/ResolutionResult.h"

namespace quillet {

// The option of a configuration's background parameter: a skin the option provider offers. Its identifier
// is the skin id; the properties carry the skin's colours (hex texts) and image names.
class DynamicBackgroundType : public Platform::Intents::Object {
public:
    using Object::Object;
    explicit DynamicBackgroundType(Object object) : Object(std::move(object)) {}

    static std::optional<DynamicBackgroundType> initWithCoder(const nlohmann::ordered_json& archive) {
        return Platform::Intents::objectFromArchive<DynamicBackgroundType>(archive);
    }

    std::optional<std::string> skinId() const { return textProperty("skinId"); }
    void setSkinId(std::optional<std::string> value) { setTextProperty("skinId", std::move(value)); }
    std::optional<std::string> chPrimary() const { return textProperty("chPrimary"); }
    void setChPrimary(std::optional<std::string> value) { setTextProperty("chPrimary", std::move(value)); }
    std::optional<std::string> chText() const { return textProperty("chText"); }
    void setChText(std::optional<std::string> value) { setTextProperty("chText", std::move(value)); }
    std::optional<std::string> widgetBgColor() const { return textProperty("widgetBgColor"); }
    void setWidgetBgColor(std::optional<std::string> value) { setTextProperty("widgetBgColor", std::move(value)); }
    std::optional<std::string> widgetBgSmall() const { return textProperty("widgetBgSmall"); }
    void setWidgetBgSmall(std::optional<std::string> value) { setTextProperty("widgetBgSmall", std::move(value)); }
    std::optional<std::string> widgetBgLagre() const { return textProperty("widgetBgLagre"); }
    void setWidgetBgLagre(std::optional<std::string> value) { setTextProperty("widgetBgLagre", std::move(value)); }
    // 1 for a light skin, 0 for a dark one.
    std::optional<Platform::Intents::Number> isLight() const { return numberProperty("isLight"); }
    void setIsLight(std::optional<Platform::Intents::Number> value) { setNumberProperty("isLight", value); }
    // A background image name that overrides the size images; it may hold the token "currentWidgetId".
    std::optional<std::string> widgetCustomBgImage() const { return textProperty("widgetCustomBgImage"); }
    void setWidgetCustomBgImage(std::optional<std::string> value) {
        setTextProperty("widgetCustomBgImage", std::move(value));
    }
    std::optional<std::string> widgetBgMedium() const { return textProperty("widgetBgMedium"); }
    void setWidgetBgMedium(std::optional<std::string> value) { setTextProperty("widgetBgMedium", std::move(value)); }

    // Only the value 1 counts as light; an absent value does not.
    bool isLightSkin() const;
    // The custom background image as the widget with the given code draws it: present only when
    // `widgetCustomBgImage` contains both "widget_" and "_bgimage", with every "currentWidgetId" replaced by the
    // code. None means the widget keeps its size image.
    std::optional<std::string> customBackgroundImageName(const std::string& widgetCode) const;
};

class DynamicBackgroundTypeResolutionResult : public Platform::Intents::ObjectResolutionResult {
public:
    static DynamicBackgroundTypeResolutionResult successWithResolvedDynamicBackgroundType(DynamicBackgroundType option);
    static DynamicBackgroundTypeResolutionResult disambiguationWithDynamicBackgroundTypesToDisambiguate(
        std::vector<DynamicBackgroundType> options);
    static DynamicBackgroundTypeResolutionResult confirmationRequiredWithDynamicBackgroundTypeToConfirm(
        std::optional<DynamicBackgroundType> option);

private:
    // Callers use the typed forms above.
    using ObjectResolutionResult::confirmationRequiredWithObjectToConfirm;
    using ObjectResolutionResult::disambiguationWithObjectsToDisambiguate;
    using ObjectResolutionResult::successWithResolvedObject;

    explicit DynamicBackgroundTypeResolutionResult(ObjectResolutionResult result)
        : ObjectResolutionResult(std::move(result)) {}
};

}  // namespace quillet
