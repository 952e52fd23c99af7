#pragma once

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The focus/rest timer's live activity: an activity configuration for its attributes (no kind, no family) with
// a lock-screen presentation and a Dynamic Island, each drawn from the content state alone.
struct testwidgetLiveActivity {
    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
