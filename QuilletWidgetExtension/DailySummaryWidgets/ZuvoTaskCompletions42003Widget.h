#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget without stored fields; its configuration names its kind.
struct ZuvoTaskCompletions42003Widget {
    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration("ZuvoTaskCompletions42003Widget", Custom42003ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemMedium);
    }
};

}  // namespace quillet
