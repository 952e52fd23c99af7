#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ContentMargins.h"

namespace quillet {

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoQuickCapture41001Widget {
    std::string kind = "ZuvoQuickCapture41001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return homeScreenConfiguration(kind, Custom41001ConfigurationIntent::kTypeName,
                                       Platform::WidgetKit::WidgetFamily::systemSmall);
    }
};

}  // namespace quillet
