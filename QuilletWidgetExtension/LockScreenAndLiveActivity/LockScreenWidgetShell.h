#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

// What the four lock-screen widgets share: their entry, their provider, their declaration and the container
// background of their content.
namespace quillet {

// The analytics event the next-task, quick-add and task-count widgets report with each timeline.
inline constexpr const char* kLockScreenUsageEvent = "menu_widget_list_show_total";

// A lock-screen entry: the instant it was made and three copies of the provider's example row. Nothing draws
// these rows: each entry view reads its tasks when it is drawn.
struct LockScreenEntry {
    Platform::Date date;
    std::vector<ZVWidgetModel> rows;
};

// Reports the lock-screen usage event, without parameters, to the analytics reporter.
void reportLockScreenUsageEvent();

// A lock-screen provider; the configuration intent has no parameters and is not read. Placeholder, snapshot and
// timeline all hand over the same entry; the timeline reloads at the next local midnight and first reports the
// usage event when the widget reports one. Nothing else happens: no skin images, no event log.
template <bool ReportsUsageEvent>
struct LockScreenProvider {
    using Intent = QuilletViewSmallIntent;
    using Entry = LockScreenEntry;

    ZVWidgetModel example;  // the default task row

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext&) const { return makeEntry(); }
    void getSnapshot(const Intent&, const Platform::WidgetKit::TimelineProviderContext&,
                     const std::function<void(Entry)>& completion) const {
        completion(makeEntry());
    }
    void getTimeline(const Intent&, const Platform::WidgetKit::TimelineProviderContext&,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const {
        if constexpr (ReportsUsageEvent) reportLockScreenUsageEvent();
        auto entry = makeEntry();
        auto reload = WidgetManager::nextMidnightDate(entry.date);
        completion({.entries = {std::move(entry)}, .policy = Platform::WidgetKit::ReloadPolicy::after(reload)});
    }
    Entry makeEntry() const;
};

// The declaration: the kind with QuilletViewSmallIntent in its one family, the localised display name and
// description, the system's content margins kept, and the provider.
Platform::WidgetKit::WidgetConfiguration lockScreenWidgetConfiguration(
    const std::string& kind, Platform::WidgetKit::WidgetFamily family, const std::string& displayNameKey,
    const std::string& descriptionKey, std::shared_ptr<const Platform::WidgetKit::TimelineProvider> provider);

// The entry view as the widget hands it over: from iOS 17 with the platform's standard fill style as its container
// background, type-erased; before, the bare entry view.
Platform::UI::View lockScreenWidgetContent(const Platform::UI::View& entryView);

// The circular lock-screen widgets' drawing: the content over the "quan" badge in "#0091FF" that fills the
// widget's width W, shifted by (20, 20) and framed (W - 40) x (H - 40).
Platform::UI::View lockScreenBadge(const Platform::UI::View& content, Platform::UI::Size size);

// The present instant: the date of a lock-screen entry.
Platform::Date lockScreenEntryDate();

template <bool ReportsUsageEvent>
LockScreenEntry LockScreenProvider<ReportsUsageEvent>::makeEntry() const {
    return {.date = lockScreenEntryDate(), .rows = {example, example, example}};
}

}  // namespace quillet
