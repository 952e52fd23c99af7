#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTaskNumberWidget.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/Colors.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

std::vector<ZVWidgetModel> LockTaskNumberView::todayOpenTasks() const {
    // Today is the local calendar day, up to its last second (a DST day has 23 or 25 hours).
    const auto [start, last] = WidgetManager::dayRange(Platform::Environment::current().now());
    std::vector<ZVWidgetModel> rows;
    for (const auto& row : widgetModelArrModel.widgetModelArr) {
        if (!row.title || row.title->empty() || row.isFinish) continue;
        if (row.triggerTime >= start && row.triggerTime <= last) rows.push_back(row);
    }
    return rows;
}

UI::View LockTaskNumberView::body(const UI::EnvironmentValues&) const {
    const auto count = static_cast<int64_t>(todayOpenTasks().size());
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
