#pragma once

#include <string>

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The medium daily-inspiration widget: the provider ZVWidgetV394DailyInspirationProvider, each entry drawn by
// ZuvoDailyInspiration42004View.
struct ZuvoDailyInspiration42004Widget {
    std::string kind = "ZuvoDailyInspiration42004Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
