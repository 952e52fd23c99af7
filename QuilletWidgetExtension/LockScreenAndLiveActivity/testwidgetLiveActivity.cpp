/*
 * Ties the attributes type to its two presentations: the system-facing configuration carries the
 * type name, and a typed provider passes each context's state to the matching view builder.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/testwidgetLiveActivity.h"

#include "Platform/WidgetKit/ActivityConfiguration.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityViews.h"

namespace quillet {

namespace WidgetKit = Platform::WidgetKit;

WidgetKit::WidgetConfiguration testwidgetLiveActivity::body() const {
    using Context = WidgetKit::ActivityViewContext<testwidgetAttributes>;
    auto configuration = WidgetKit::WidgetConfiguration::activity(testwidgetAttributes::kTypeName);
    // Neither lambda captures anything, so the returned configuration can outlive this object.
    configuration.activityProvider = std::make_shared<WidgetKit::TypedActivityConfiguration<testwidgetAttributes>>(
        [](const Context& context) { return focusActivityLockScreen(context.state); },
        [](const Context& context) { return focusActivityDynamicIsland(context.state); });
    return configuration;
}

}  // namespace quillet
