#pragma once

#include <string>

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The small today-next widget: the provider ZVWidgetV394TodayNextProvider, each entry drawn by
// ZuvoTodayNext11004View.
struct ZuvoTodayNext11004Widget {
    std::string kind = "ZuvoTodayNext11004Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
