#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/View.h"

namespace quillet {

// Gives its content a deep link only below iOS 17 (from iOS 17 on, rows run app intents and a link around them
// would take the tap). A destination that does not parse as a URL links to "quillet://".
struct ZVWidgetIntentSafeLink {
    static constexpr std::string_view viewName = "ZVWidgetIntentSafeLink";

    std::string destinationString;
    Platform::UI::View content;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
