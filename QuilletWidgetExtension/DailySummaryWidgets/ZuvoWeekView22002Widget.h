#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget without stored fields; its configuration names its kind.
struct ZuvoWeekView22002Widget {
    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration("ZuvoWeekView22002Widget", Custom22002ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemMedium);
    }
};

}  // namespace quillet
