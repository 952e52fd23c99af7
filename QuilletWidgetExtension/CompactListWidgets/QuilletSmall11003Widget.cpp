/*
 * Makes the entries and the view of the small list widget "11003", whose background is drawn from
 * a header image. A request enters through the provider, which stores the configuration in an
 * entry. The entry view reads it back to build the style, and the style decides which task
 * document the list shows. Nothing is cached between these steps: each call to widgetContent
 * builds its style again.
 */
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall11003Widget.h"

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

constexpr const char* kWidgetId = "11003";

// The three rows are copies of one example, and the date comes from the Environment, so a replaced
// clock also governs the entry.
QuilletSmall11003Entry makeEntry(const ZVWidgetModel& example, Custom11003ConfigurationIntent configuration,
                                 bool isPlaceholder) {
    return {.date = Platform::Environment::current().now(),
            .QuilletSmall11003Model = {example, example, example},
            .configuration = std::move(configuration),
            .isPlaceholder = isPlaceholder};
}

}  // namespace

QuilletSmall11003Entry QuilletSmall11003Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    // No intent is available at this point, so a default configuration stands in and the style
    // gets no user choices from it.
    return makeEntry(QuilletSmall11003Example, Custom11003ConfigurationIntent(), true);
}

void QuilletSmall11003Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                            const std::function<void(Entry)>& completion) const {
    // Although flagged as a placeholder, the entry carries the real configuration, so the chosen
    // background still reaches the style.
    completion(makeEntry(QuilletSmall11003Example, configuration, true));
}

void QuilletSmall11003Provider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                            const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    if (background) images.push_back(background->widgetBgSmall());
    deliverListWidgetTimeline(makeEntry(QuilletSmall11003Example, configuration, false), background,
                              presentImageNames(images), kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> QuilletSmall11003EntryView::makeWidgetStyleModel() const {
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    listWidgetStyleChoices(entry.configuration),
                                    {.widgetId = kWidgetId, .noMediumImage = true, .headerImage = true});
}

UI::View QuilletSmall11003EntryView::widgetContent(bool isPlaceholder) const {
    auto style = makeWidgetStyleModel();
    // listSourceDocument needs the finished style, which must not be null here.
    QuilletSmallInAppView view{
        .widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style), .isPlaceholder = isPlaceholder};
    return UI::Embed(std::move(view)).widgetURL("quillet://11003");
}

UI::View QuilletSmall11003EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent(entry.isPlaceholder)});
}

WidgetKit::WidgetConfiguration QuilletSmall11003Widget::body() const {
    auto provider =
        WidgetKit::makeIntentTimelineProvider(QuilletSmall11003Provider{}, [](const QuilletSmall11003Entry& entry) {
            return listWidgetContent(UI::Embed(QuilletSmall11003EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, Custom11003ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemSmall, "WidgetAdding_SmallTitle",
                                   std::move(provider));
}

}  // namespace quillet
