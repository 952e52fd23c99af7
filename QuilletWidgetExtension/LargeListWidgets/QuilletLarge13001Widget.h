#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct QuilletLarge13001Widget {
    std::string kind = "QuilletLarge13001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, Custom13001ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemLarge);
    }
};

}  // namespace quillet
