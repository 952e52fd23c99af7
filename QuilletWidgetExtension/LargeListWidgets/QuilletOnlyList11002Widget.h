#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct QuilletOnlyList11002Widget {
    std::string kind = "QuilletOnlyList11002Widget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, Custom11002ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemSmall);
    }
};

}  // namespace quillet
