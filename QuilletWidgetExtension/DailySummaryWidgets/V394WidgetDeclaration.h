#pragma once

#include <functional>
#include <string>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/View.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ContentMargins.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"

namespace quillet {

// A summary widget as the bundle declares it: its kind, the provider's intent, one family, margins off from
// iOS 17, the display name (a localisation key) and description (a text of the default table), and the view of
// each entry with a clear container background from iOS 17.
template <typename Provider>
Platform::WidgetKit::WidgetConfiguration v394WidgetConfiguration(
    const std::string& kind, Platform::WidgetKit::WidgetFamily family, const std::string& displayNameKey,
    const std::string& description, std::function<Platform::UI::View(const ZVWidgetV394Entry&)> entryView) {
    auto configuration = homeScreenConfiguration(kind, Provider::Intent::kTypeName, family);
    configuration.provider = Platform::WidgetKit::makeIntentTimelineProvider(
        Provider{}, [entryView = std::move(entryView)](const ZVWidgetV394Entry& entry) {
            return v394EntryContent(entryView(entry));
        });
    configuration.configurationDisplayName = Platform::Localization::localizedString(displayNameKey);
    configuration.description = Platform::Localization::localizedString(description);
    return configuration;
}

}  // namespace quillet
