/*
 * Holds the work that list widgets do around their own content: building the configuration,
 * wrapping the entry view and running the timeline steps. In a timeline the image names are
 * filtered first, then loaded one after another, and the usage event is appended after the entry
 * has been handed over. Preloading depends on the background's skin id, while the event records
 * its identifier, so the two can name different skins.
 */
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ContentMargins.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"

namespace quillet {

namespace UI = Platform::UI;

Platform::WidgetKit::WidgetConfiguration listWidgetConfiguration(
    const std::string& kind, const std::string& intentType, Platform::WidgetKit::WidgetFamily family,
    const std::string& displayNameKey, std::shared_ptr<const Platform::WidgetKit::TimelineProvider> provider) {
    auto configuration = homeScreenConfiguration(kind, intentType, family);
    configuration.provider = std::move(provider);
    configuration.configurationDisplayName = Platform::Localization::localizedString(displayNameKey);
    configuration.description = Platform::Localization::localizedString("WidgetAdding_SmallSubTitle");
    return configuration;
}

int64_t listWidgetEntryIndex() {
    int64_t t = Platform::Environment::current().now().seconds();
    // The half-hour slot runs from 0 to 47 and the result from 0 to 2. At 09:30 UTC, 34200 / 1800
    // is slot 19, which gives 1. As 48 is a multiple of 3, the cycle runs on across midnight
    // without a jump: slot 47 gives 2 and slot 0 gives 0.
    return ((t % 86400) / 1800) % 3;
}

UI::View listWidgetContent(const UI::View& entryView) {
    if (!Platform::Environment::current().systemVersion.isAtLeast(17)) return entryView;
    return entryView.containerBackground(UI::FillStyle(UI::HierarchicalLevel::tertiary)).erased();
}

std::vector<std::string> presentImageNames(const std::vector<std::optional<std::string>>& names) {
    std::vector<std::string> present;
    for (const auto& name : names) {
        if (name && !name->empty()) present.push_back(*name);
    }
    return present;
}

void preloadListWidgetImages(const std::optional<DynamicBackgroundType>& dynamicBackground,
                             const std::vector<std::string>& imageNames) {
    if (!dynamicBackground) return;
    auto skinId = dynamicBackground->skinId();
    if (!skinId) return;
    for (const auto& name : imageNames) {
        // Each call may wait for its full timeout and the calls run in sequence, so three names
        // can delay the timeline's completion by about 45 seconds.
        ZVThemeDownloaderWidget::preloadImageSynchronously(name, *skinId, kSkinPreloadTimeout);
    }
}

void appendListWidgetUsageEvent(const std::string& eventName,
                                const std::optional<DynamicBackgroundType>& dynamicBackground) {
    WidgetBuriedEvent event;
    event.updateTime = currentWidgetEventId();
    event.eventName = eventName;
    // The event is appended even without a background or identifier; its skin id is then empty.
    event.skinId = dynamicBackground ? dynamicBackground->identifier().value_or("") : "";
    WidgetManager::appendWidgetBuriedEvent(event);
}

}  // namespace quillet
