#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget without stored fields; its configuration names its kind.
struct ZuvoTodayNext11004Widget {
    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration("ZuvoTodayNext11004Widget", Custom11004ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemSmall);
    }
};

}  // namespace quillet
