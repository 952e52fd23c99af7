/*
 * Supplies the large week widget with timeline entries and draws each one. The provider builds its
 * entries from copies of an example row. The entry view does not pass those rows on: it builds a
 * style model from the stored style row and the entry's configuration, and hands only that model
 * to the week content. The snapshot and timeline paths both adjust the stored day selection before
 * they deliver, so the order of calls in them matters.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001Widget.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekWidgetShell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

constexpr const char* kWidgetId = "23001";

// `configuration` is taken by value and moved into the entry, so callers keep their own copy. The
// entry's date is the environment's current time at the moment of the call.
ZuvoLargeWeek23001Entry makeEntry(const ZVWidgetModel& example, size_t copies, bool isPlaceholder,
                                  CustomNOConfigurationIntent configuration) {
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = isPlaceholder,
            .ZuvoLargeWeek23001Model = std::vector<ZVWidgetModel>(copies, example),
            .configuration = std::move(configuration)};
}

}  // namespace

ZuvoLargeWeek23001Entry ZuvoLargeWeek23001Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(ZuvoLargeWeek23001Example, 3, true, CustomNOConfigurationIntent());
}

void ZuvoLargeWeek23001Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                             const std::function<void(Entry)>& completion) const {
    // Today is selected before completion runs, so a snapshot drawn from this entry does not show
    // a day picked earlier.
    selectTodayForWeekSnapshot();
    completion(makeEntry(ZuvoLargeWeek23001Example, 3, true, configuration));
}

void ZuvoLargeWeek23001Provider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                             const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    // An outdated selection is dropped before delivery. The background is then read once and used
    // both for the timeline and for choosing the images to preload, which keeps the two in step.
    WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
    auto background = configuration.dynamicBackground();
    deliverListWidgetTimeline(makeEntry(ZuvoLargeWeek23001Example, 1, false, configuration), background,
                              weekWidgetImagesToPreload(background), kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoLargeWeek23001EntryView::makeWidgetStyleModel() const {
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    weekWidgetStyleChoices(entry.configuration),
                                    {.widgetId = kWidgetId, .noMediumImage = true});
}

UI::View ZuvoLargeWeek23001EntryView::widgetContent() const {
    return weekWidgetContent<ZuvoLargeWeek23001View>(makeWidgetStyleModel());
}

UI::View ZuvoLargeWeek23001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent()});
}

WidgetKit::WidgetConfiguration ZuvoLargeWeek23001Widget::body() const {
    // The closure runs for an entry when it is drawn, so the style model is built at that point
    // and not when the timeline is made.
    auto provider =
        WidgetKit::makeIntentTimelineProvider(ZuvoLargeWeek23001Provider{}, [](const ZuvoLargeWeek23001Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoLargeWeek23001EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, CustomNOConfigurationIntent::kTypeName, WidgetKit::WidgetFamily::systemLarge,
                                   "Widget_WeekView", std::move(provider));
}

}  // namespace quillet
