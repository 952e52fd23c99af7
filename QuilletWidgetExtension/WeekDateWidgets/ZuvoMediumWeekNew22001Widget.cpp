/*
 * Supplies the medium week widget with timeline entries and draws each one through
 * `ZuvoMediumWeek22001View`. Placeholder and snapshot entries hold three copies of an example row
 * and are flagged as placeholders, while a timeline entry holds one and is not. When an entry is
 * drawn, the stored style row and the entry's configuration are merged into a style model, the
 * only thing passed to the week content. The day selection lives outside the entry, so it is
 * brought up to date before an entry is delivered.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeekNew22001Widget.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekWidgetShell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeek22001View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

// One id serves both the stored style lookup and the timeline delivery, so the two must stay the
// same.
constexpr const char* kWidgetId = "22001";

ZuvoMediumWeekNew22001Entry makeEntry(const ZVWidgetModel& example, size_t copies, bool isPlaceholder,
                                      Custom22001ConfigurationIntent configuration) {
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = isPlaceholder,
            .ZuvoMediumWeekNew22001Model = std::vector<ZVWidgetModel>(copies, example),
            .configuration = std::move(configuration)};
}

}  // namespace

ZuvoMediumWeekNew22001Entry ZuvoMediumWeekNew22001Provider::placeholder(
    const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(ZuvoMediumWeekNew22001Example, 3, true, Custom22001ConfigurationIntent());
}

void ZuvoMediumWeekNew22001Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                                 const std::function<void(Entry)>& completion) const {
    // This changes the shared day selection and not just the preview, and it must happen before
    // completion hands the entry over.
    selectTodayForWeekSnapshot();
    completion(makeEntry(ZuvoMediumWeekNew22001Example, 3, true, configuration));
}

void ZuvoMediumWeekNew22001Provider::getTimeline(
    const Intent& configuration, const WidgetKit::TimelineProviderContext&,
    const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    // Clearing comes first so that a day picked on an earlier date does not carry over into the
    // new timeline.
    WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
    auto background = configuration.dynamicBackground();
    deliverListWidgetTimeline(makeEntry(ZuvoMediumWeekNew22001Example, 1, false, configuration), background,
                              weekWidgetImagesToPreload(background), kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoMediumWeekNew22001EntryView::makeWidgetStyleModel() const {
    // Choices from the entry's configuration are combined with the stored row here, on each draw,
    // so a changed row shows up without a new entry being built.
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    weekWidgetStyleChoices(entry.configuration), {.widgetId = kWidgetId});
}

UI::View ZuvoMediumWeekNew22001EntryView::widgetContent() const {
    return weekWidgetContent<ZuvoMediumWeek22001View>(makeWidgetStyleModel());
}

UI::View ZuvoMediumWeekNew22001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent()});
}

WidgetKit::WidgetConfiguration ZuvoMediumWeekNew22001Widget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(
        ZuvoMediumWeekNew22001Provider{}, [](const ZuvoMediumWeekNew22001Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoMediumWeekNew22001EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, Custom22001ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemMedium, "Widget_WeekView", std::move(provider));
}

}  // namespace quillet
