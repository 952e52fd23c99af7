#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoMediumWeekNew22001Widget {
    std::string kind = "ZuvoMediumWeekNew22001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, Custom22001ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemMedium);
    }
};

}  // namespace quillet
