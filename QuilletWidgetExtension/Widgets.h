#pragma once

#include <vector>

#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// The widget bundle: the extension's principal object. Creating it applies the phone app's language;
// body lists the widgets the user may place on the running system version.
class Widgets {
public:
    Widgets();
    std::vector<Platform::WidgetKit::BundleEntry> body() const;
};

}  // namespace quillet
