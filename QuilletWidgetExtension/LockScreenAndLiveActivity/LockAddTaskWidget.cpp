/*
 * Draws the circular quick-add badge and declares its widget. The provider's entry is passed into
 * the view but the drawing does not use it: everything follows from the size that the geometry
 * reader reports. Both the badge and the content background come from the shared lock-screen
 * shell.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockAddTaskWidget.h"

#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

UI::View LockAddTaskEntryView::body(const UI::EnvironmentValues&) const {
    return UI::GeometryReader([](const UI::GeometryProxy& geometry) {
               const double w = geometry.size.width;
               // The symbol scales with the width alone: at a width of 76 it is 30.4 points, while
               // the badge behind it spans the full 76.
               auto add = templateCheckBox(rowImage("lockadd"), UIColor("#FFFFFF"), 0.4 * w);
               return lockScreenBadge(add, geometry.size);
           })
        .widgetURL("quillet://lockaddtask");
}

WidgetKit::WidgetConfiguration LockAddTaskWidget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(LockAddTaskProvider{}, [](const LockAddTaskEntry& entry) {
        return lockScreenWidgetContent(UI::Embed(LockAddTaskEntryView{entry}));
    });
    return lockScreenWidgetConfiguration(kind, WidgetKit::WidgetFamily::accessoryCircular, "WidgetLockAddTaskTitle",
                                         "WidgetLockAddTaskTitleDetail", std::move(provider));
}

}  // namespace quillet
