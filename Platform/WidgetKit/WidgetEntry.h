#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::WidgetKit {

// A timeline entry as the widget service keeps it: its date and the entry view the widget's content closure
// made for it (not yet resolved).
struct WidgetEntry {
    Date date;
    UI::View view;
};

}  // namespace quillet::Platform::WidgetKit
