#pragma once

#include <string>

#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"

namespace quillet {

// A lock-screen widget; lock-screen widgets keep the system's content margins.
struct LockTodayWidget {
    std::string kind = "LockTodayWidget";

    Platform::WidgetKit::WidgetConfiguration body() const {
        return Platform::WidgetKit::WidgetConfiguration::intent(
            kind, QuilletViewSmallIntent::kTypeName, Platform::WidgetKit::WidgetFamily::accessoryRectangular);
    }
};

}  // namespace quillet
