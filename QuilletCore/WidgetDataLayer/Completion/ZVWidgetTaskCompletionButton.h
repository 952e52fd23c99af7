#pragma once

#include <cstdint>
#include <string_view>

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/View.h"

namespace quillet {

// Wraps a row's check box (the label, unchanged) in a button that completes the task from the widget: with the
// last-task intent when finishing it reaches today's perfect-day goal (decided each time the body is built, over
// the perfect-day state its request read once), otherwise with the plain completion intent.
struct ZVWidgetTaskCompletionButton {
    static constexpr std::string_view viewName = "ZVWidgetTaskCompletionButton";

    int64_t taskCreateTime = 0;
    int64_t occurrenceTriggerTime = 0;  // 0 when the row has no occurrence
    bool targetIsFinish = false;        // the state the tap sets
    Platform::UI::View label;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
};

}  // namespace quillet
