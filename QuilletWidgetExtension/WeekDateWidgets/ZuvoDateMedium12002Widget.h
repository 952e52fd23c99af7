#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoDateMedium12002Widget {
    std::string kind = "ZuvoDateMedium12002Widget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, Custom12002ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemMedium);
    }
};

}  // namespace quillet
