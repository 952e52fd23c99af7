#pragma once

#include <string>

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The medium week-view widget: the provider ZVWidgetV394WeekViewProvider, each entry drawn by ZuvoWeekView22002View.
struct ZuvoWeekView22002Widget {
    std::string kind = "ZuvoWeekView22002Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
