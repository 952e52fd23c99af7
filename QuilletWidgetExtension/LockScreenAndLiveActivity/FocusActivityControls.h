#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/View.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/testwidgetAttributes.h"

// The building blocks of the focus live activity's presentations: its colours, its running times and its
// buttons. The buttons open deep links: the phone app performs the action and publishes the next state.
namespace quillet {

// The activity's palette, each colour made once per process.
const Platform::UI::Color& focusAccentColor();            // #0091FF
const Platform::UI::Color& restAccentColor();             // #DB7F29
const Platform::UI::Color& activityBackgroundColor();     // rgb(25, 25, 25) at 0.76
const Platform::UI::Color& activitySecondaryTextColor();  // white at 0.56

// Seconds as a clock text: "mm:ss" below an hour, "h:mm:ss" from an hour on (hours unpadded, unbounded);
// negative counts read as 0.
std::string formatFocusSeconds(int64_t seconds);

// A one-line time text the platform keeps running by itself: a countdown to endDate while it lies ahead (else
// "00:00"), without an end a count-up from startDate, else fallbackSeconds as a still time.
struct ZVDynamicCountdownText {
    static constexpr std::string_view viewName = "ZVDynamicCountdownText";

    std::optional<Platform::Date> endDate;
    std::optional<Platform::Date> startDate;
    int64_t fallbackSeconds = 0;
    double fontSize = 0;
    Platform::UI::Color color;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A round button: the image on an optional tinted disc, a 44-point circle that opens the destination.
struct ZVFocusRoundAction {
    static constexpr std::string_view viewName = "ZVFocusRoundAction";

    std::string destination;
    std::string imageName;           // an asset of the extension
    std::string accessibilityTitle;  // a localisation key
    Platform::UI::Color tint;
    bool showsTintedBackground = false;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The running focus time: counting down to the focus end while focusing, up from the start in stopwatch mode,
// else the remaining focus seconds.
ZVDynamicCountdownText focusCountdown(const testwidgetAttributes::ContentState& state, double fontSize,
                                      const Platform::UI::Color& color);
// The running rest time: counting down to the rest end while resting, else the remaining rest seconds ("00:00"
// once the rest is over).
ZVDynamicCountdownText restCountdown(const testwidgetAttributes::ContentState& state, double fontSize,
                                     const Platform::UI::Color& color);

// The round buttons of a focus phase, in order: pause and stop while focusing, continue and stop while paused,
// none otherwise.
std::vector<Platform::UI::View> focusRoundActions(ZVFocusLiveActivityPhase phase);

// The end-rest capsule on the lock screen ("quillet://continueislandrestscreen") and in the island
// ("quillet://continueisland").
Platform::UI::View lockScreenEndRestButton();
Platform::UI::View islandEndRestButton();

// The island's expanded trailing region: the end-rest button in the rest phases, else the round buttons in a row.
Platform::UI::View islandTrailingControls(ZVFocusLiveActivityPhase phase);

}  // namespace quillet
