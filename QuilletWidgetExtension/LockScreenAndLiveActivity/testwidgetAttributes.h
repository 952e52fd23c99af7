#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/ActivityKit/ActivityCoding.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVFocusTimingMode.h"
#include "QuilletWidgetExtension/WidgetParts/ZVFocusLiveActivityPhase.h"

namespace quillet {

// The focus/rest timer's live activity as the phone app starts it. Its coded form is shared with the phone app:
// key names, optionality, fallbacks and clamps are fixed.
struct testwidgetAttributes {
    static constexpr const char* kTypeName = "testwidgetAttributes";

    std::string name;  // required; no view reads it

    // The state the phone app publishes for each change of the timer. The main fields come first; the seven
    // older fields after them fill main fields whose keys are absent when decoding, and are written too.
    struct ContentState {
        std::optional<std::string> sessionID;
        std::optional<std::string> taskID;
        std::string taskTitle;
        std::optional<std::string> categoryName;
        std::string iconName = "islandicon";  // an asset of the extension; empty: an hourglass is drawn
        ZVFocusLiveActivityPhase phase = ZVFocusLiveActivityPhase::focusing;
        int64_t targetFocusSeconds = 0;
        int64_t remainingFocusSeconds = 0;
        std::optional<Platform::Date> focusEndDate;
        ZVFocusTimingMode timingMode = ZVFocusTimingMode::timer;
        std::optional<Platform::Date> activeFocusStartDate;
        int64_t remainingRestSeconds = 0;
        std::optional<Platform::Date> restEndDate;
        std::string titleString;
        std::string isLandicon = "islandicon";
        int64_t tomatoType = 0;  // 1 paused, 2 focus completed, else running
        int64_t zongTime = 0;    // minutes
        Platform::ActivityKit::ClosedDateRange deliveryTimer;
        int64_t shengYuTime = 0;        // seconds
        int64_t restRemainingTime = 0;  // seconds

        bool operator==(const ContentState&) const = default;

        // Every key optional (missing or null); a present value of the wrong type, a timing mode other than
        // "timer" and "stopwatch", or a delivery range that is not two ordered instants throws
        // Platform::ActivityKit::DecodingError. An unknown phase text falls back to the one tomatoType names.
        static ContentState decode(const Platform::ActivityKit::KeyedDecodingContainer& container);
        // The twenty keys in declaration order; absent optionals are left out.
        void encode(Platform::ActivityKit::KeyedEncodingContainer& container) const;
    };

    bool operator==(const testwidgetAttributes&) const = default;

    static testwidgetAttributes decode(const Platform::ActivityKit::KeyedDecodingContainer& container);
    void encode(Platform::ActivityKit::KeyedEncodingContainer& container) const;
};

}  // namespace quillet
