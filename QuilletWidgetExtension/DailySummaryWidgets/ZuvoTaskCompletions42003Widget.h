#pragma once

#include <string>

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The medium task-completions widget: the provider ZVWidgetV394TaskCompletionsProvider, each entry drawn by
// ZuvoTaskCompletions42003View.
struct ZuvoTaskCompletions42003Widget {
    std::string kind = "ZuvoTaskCompletions42003Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
