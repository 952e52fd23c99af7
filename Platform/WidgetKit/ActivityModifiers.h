#pragma once

#include <optional>
#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/PropertyWriter.h"

// The modifiers of a live activity's lock-screen view.
namespace quillet::Platform::UI::Modifiers {

// The tint of the activity's lock-screen background.
struct ActivityBackgroundTint {
    static constexpr std::string_view name = "activityBackgroundTint";
    std::optional<Color> color;
    void write(PropertyWriter& out) const { out.color("color", color); }
};

// The colour of the system's own controls on the activity (the dismiss button).
struct ActivitySystemActionForegroundColor {
    static constexpr std::string_view name = "activitySystemActionForegroundColor";
    std::optional<Color> color;
    void write(PropertyWriter& out) const { out.color("color", color); }
};

}  // namespace quillet::Platform::UI::Modifiers
