/*
 * Turns a user's configuration into timeline entries for the small list widget "11001" and draws
 * each entry as a view. The provider's three methods wrap the configuration in an entry, and the
 * entry view later combines it with the stored style row. That style then selects the task
 * document, so the style has to be built before the list view. body() joins provider and view into
 * one widget configuration.
 */
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall001Widget.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListRowSelection.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetStyle.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletSmallInAppView.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

// Keys the style row, the style options and the timeline delivery; the link in widgetContent
// spells the same id out, so the two have to change together.
constexpr const char* kWidgetId = "11001";

QuilletSmall001Entry makeEntry(const ZVWidgetModel& example, CustomConfigurationIntent configuration,
                               bool isPlaceholder) {
    return {.date = Platform::Environment::current().now(),
            .QuilletSmall001Model = {example, example, example},
            .configuration = std::move(configuration),
            .isPlaceholder = isPlaceholder};
}

}  // namespace

QuilletSmall001Entry QuilletSmall001Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(QuilletSmall001Example, CustomConfigurationIntent(), true);
}

void QuilletSmall001Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                          const std::function<void(Entry)>& completion) const {
    completion(makeEntry(QuilletSmall001Example, configuration, true));
}

void QuilletSmall001Provider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                          const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    // Without a background the list stays empty, but the timeline is still delivered.
    if (background) images.push_back(background->widgetBgSmall());
    deliverListWidgetTimeline(makeEntry(QuilletSmall001Example, configuration, false), background,
                              presentImageNames(images), kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> QuilletSmall001EntryView::makeWidgetStyleModel() const {
    // The id is also put into image names: a custom image "widget_currentWidgetId_bgimage" comes
    // out as "widget_11001_bgimage".
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    listWidgetStyleChoices(entry.configuration),
                                    {.widgetId = kWidgetId, .noMediumImage = true});
}

UI::View QuilletSmall001EntryView::widgetContent(bool isPlaceholder) const {
    auto style = makeWidgetStyleModel();
    // The style pointer is copied, not moved, because the next initializer still dereferences it.
    QuilletSmallInAppView view{
        .widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style), .isPlaceholder = isPlaceholder};
    return UI::Embed(std::move(view)).widgetURL("quillet://11001");
}

UI::View QuilletSmall001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent(entry.isPlaceholder)});
}

WidgetKit::WidgetConfiguration QuilletSmall001Widget::body() const {
    auto provider =
        WidgetKit::makeIntentTimelineProvider(QuilletSmall001Provider{}, [](const QuilletSmall001Entry& entry) {
            // The index is read when this closure runs, not when the entry is made, so it follows
            // the clock at that moment.
            return listWidgetContent(UI::Embed(QuilletSmall001EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, CustomConfigurationIntent::kTypeName, WidgetKit::WidgetFamily::systemSmall,
                                   "WidgetAdding_SmallTitle", std::move(provider));
}

}  // namespace quillet
