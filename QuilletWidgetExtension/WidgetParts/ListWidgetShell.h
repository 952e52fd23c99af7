#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"

// What the list widgets and the quick-capture widget share: their declaration, the entry index, the timeline
// steps (skin preload, one entry until the next local midnight, the usage event after the hand-over) and the
// container background of their content.
namespace quillet {

// The provider waits this long for each skin image where a download can happen.
inline constexpr double kSkinPreloadTimeout = 15.0;

// The declaration: one intent, one family, display name and description, margins off and the provider.
Platform::WidgetKit::WidgetConfiguration listWidgetConfiguration(
    const std::string& kind, const std::string& intentType, Platform::WidgetKit::WidgetFamily family,
    const std::string& displayNameKey, std::shared_ptr<const Platform::WidgetKit::TimelineProvider> provider);

// ((t mod 86400) div 1800) mod 3 of the present time t in whole seconds: it steps by half hours of the UTC day.
int64_t listWidgetEntryIndex();

// The entry view as the widget hands it over: with the tertiary fill as container background from iOS 17.
Platform::UI::View listWidgetContent(const Platform::UI::View& entryView);

// The images of the configured background to preload, each only when present and not empty.
std::vector<std::string> presentImageNames(const std::vector<std::optional<std::string>>& names);

// Appends the widget's usage event to the app-group event log; skinId is the background's identifier.
void appendListWidgetUsageEvent(const std::string& eventName,
                                const std::optional<DynamicBackgroundType>& dynamicBackground);

// Preloads the images for the background's skin; nothing without a background or a skin id.
void preloadListWidgetImages(const std::optional<DynamicBackgroundType>& dynamicBackground,
                             const std::vector<std::string>& imageNames);

// The timeline steps: preload, hand over one entry that reloads at the next local midnight, then append the
// usage event.
template <typename Entry>
void deliverListWidgetTimeline(Entry entry, const std::optional<DynamicBackgroundType>& dynamicBackground,
                               const std::vector<std::string>& imagesToPreload, const std::string& eventName,
                               const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) {
    preloadListWidgetImages(dynamicBackground, imagesToPreload);
    auto reload = WidgetManager::nextMidnightDate(entry.date);
    completion({.entries = {std::move(entry)}, .policy = Platform::WidgetKit::ReloadPolicy::after(reload)});
    appendListWidgetUsageEvent(eventName, dynamicBackground);
}

}  // namespace quillet
