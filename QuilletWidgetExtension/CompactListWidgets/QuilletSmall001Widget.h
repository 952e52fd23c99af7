#pragma once

#include <string>

#include "Platform/UI/Color.h"
#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct QuilletSmall001Widget {
    std::string kind = "QuilletSmall001Widget";
    Platform::UI::ColorScheme colorScheme = Platform::UI::ColorScheme::light;

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, CustomConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemSmall);
    }
};

}  // namespace quillet
