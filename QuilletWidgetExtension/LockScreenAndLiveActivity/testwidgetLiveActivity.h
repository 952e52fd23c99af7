#pragma once

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The focus/rest timer's live activity: an activity configuration for its attributes; no kind, no family.
struct testwidgetLiveActivity {
    Platform::WidgetKit::WidgetConfiguration body() const {
        return Platform::WidgetKit::WidgetConfiguration::activity("testwidgetAttributes");
    }
};

}  // namespace quillet
