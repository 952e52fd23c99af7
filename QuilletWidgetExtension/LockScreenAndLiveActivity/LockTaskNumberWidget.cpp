/*
 * Counts today's open tasks and draws the number on a round lock-screen badge. The widget's
 * provider hands its entries to an entry view, which ignores their content and reads today's list
 * whenever its body runs. The number view then goes through that list once, and the badge is sized
 * by the space the reader reports.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTaskNumberWidget.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

int64_t LockTaskNumberView::todayOpenTaskCount() const {
    // Today is the local calendar day, up to its last second (a DST day has 23 or 25 hours).
    struct OpenToday {
        // First and last second of the day, both included in the comparison below.
        std::pair<int64_t, int64_t> today;
        int64_t count = 0;
        void add(const ZVWidgetModel& row) {
            // A missing title and an empty one are treated alike. Only triggerTime places a row in
            // the day; a temporary time doesn't.
            if (!row.title || row.title->empty() || row.isFinish) return;
            if (row.triggerTime >= today.first && row.triggerTime <= today.second) ++count;
        }
    };
    return widgetModelArrModel
        .collect(OpenToday{.today = WidgetManager::dayRange(Platform::Environment::current().now())})
        .count;
}

UI::View LockTaskNumberView::body(const UI::EnvironmentValues&) const {
    // Counted outside the reader, so its closure carries only the finished text and needs no rows
    // when called for a size.
    const auto count = todayOpenTaskCount();
    auto number = Platform::Localization::format(Platform::Localization::localizedString("%lld"), {count});
    return UI::GeometryReader([number = std::move(number)](const UI::GeometryProxy& geometry) {
        auto text = UI::Text(number)
                        .fontWeight(UI::Weight::medium)
                        .font(UI::Font::system(24, UI::Weight::regular, UI::FontDesign::standard))
                        .foregroundColor(UIColor("#FFFFFF"));
        return lockScreenBadge(text, geometry.size);
    });
}

UI::View LockTaskNumberEntryView::body(const UI::EnvironmentValues&) const {
    return UI::Embed(LockTaskNumberView{WidgetManager::todayTaskArrModel()}).widgetURL("quillet://lockNumber");
}

WidgetKit::WidgetConfiguration LockTaskNumberWidget::body() const {
    auto provider =
        WidgetKit::makeIntentTimelineProvider(LockTaskNumberProvider{}, [](const LockTaskNumberEntry& entry) {
            return lockScreenWidgetContent(UI::Embed(LockTaskNumberEntryView{entry}));
        });
    return lockScreenWidgetConfiguration(kind, WidgetKit::WidgetFamily::accessoryCircular, "WidgetLockTaskNumberTitle",
                                         "WidgetLockTaskNumberDetail", std::move(provider));
}

}  // namespace quillet
