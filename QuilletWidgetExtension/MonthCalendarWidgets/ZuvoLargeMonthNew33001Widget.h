#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoLargeMonthNew33001Widget {
    std::string kind = "ZuvoLargeMonthNew33001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, Custom33001ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemLarge);
    }
};

}  // namespace quillet
