#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget without stored fields; its configuration names its kind.
struct ZuvoDailyInspiration42004Widget {
    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration("ZuvoDailyInspiration42004Widget", Custom42004ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemMedium);
    }
};

}  // namespace quillet
