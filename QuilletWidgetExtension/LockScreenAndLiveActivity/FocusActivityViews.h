#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"
#include "Platform/WidgetKit/ActivityConfiguration.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/testwidgetAttributes.h"

// The focus live activity's presentations: each a function of the content state alone.
namespace quillet {

// The rest icon: a white cup on a disc of the rest colour.
struct ZVRestCoffeeIcon {
    static constexpr std::string_view viewName = "ZVRestCoffeeIcon";
    double size = 0;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The task's icon (an asset of the extension) in the focus colour; an hourglass when the name is empty.
struct ZVFocusActivityIcon {
    static constexpr std::string_view viewName = "ZVFocusActivityIcon";
    std::string name;
    double size = 0;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The lock screen during a rest: the cup, the rest's title, time and what is left of the focus, the end-rest
// button.
struct ZVRestFullActivityView {
    static constexpr std::string_view viewName = "ZVRestFullActivityView";
    testwidgetAttributes::ContentState state;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The lock screen during a focus: the task's icon, its title and running time with pause or continue and stop,
// or the completion title and detail.
struct ZVFocusFullActivityView {
    static constexpr std::string_view viewName = "ZVFocusFullActivityView";
    testwidgetAttributes::ContentState state;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The expanded island's bottom region during a rest.
struct ZVRestExpandedInfoView {
    static constexpr std::string_view viewName = "ZVRestExpandedInfoView";
    testwidgetAttributes::ContentState state;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The expanded island's bottom region during a focus.
struct ZVFocusExpandedInfoView {
    static constexpr std::string_view viewName = "ZVFocusExpandedInfoView";
    testwidgetAttributes::ContentState state;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The rest's title: "Focus_RestComplete_Title" once the rest is over, else the trimmed task title, or
// "Focus_Rest_Title" when nothing is left of it.
std::string restTitle(const testwidgetAttributes::ContentState& state);
// What is left of the focus, with the trimmed category when there is one.
std::string restSubtitle(const testwidgetAttributes::ContentState& state);
// The rest texts: title, running time of the font size, subtitle.
std::vector<Platform::UI::View> restInfoColumn(const testwidgetAttributes::ContentState& state, double fontSize);

// The lock-screen presentation (opens "quillet://pushTomatoZong") and the Dynamic Island (opens
// "quillet://pushTomatoZongIsLand").
Platform::UI::View focusActivityLockScreen(const testwidgetAttributes::ContentState& state);
Platform::WidgetKit::DynamicIsland focusActivityDynamicIsland(const testwidgetAttributes::ContentState& state);

}  // namespace quillet
