#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge13001Widget.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListRowSelection.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetStyle.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

constexpr const char* kWidgetId = "13001";

QuilletLarge13001Entry makeEntry(const ZVWidgetModel& example, Custom13001ConfigurationIntent configuration,
                                 bool isPlaceholder) {
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = isPlaceholder,
            .QuilletLarge13001Model = {example, example, example},
            .configuration = std::move(configuration)};
}

}  // namespace

QuilletLarge13001Entry QuilletLarge13001Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(QuilletLarge13001Example, Custom13001ConfigurationIntent(), true);
}

void QuilletLarge13001Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                            const std::function<void(Entry)>& completion) const {
    completion(makeEntry(QuilletLarge13001Example, configuration, true));
}

void QuilletLarge13001Provider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                            const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    if (background) {
        images = {background->widgetBgSmall(), background->widgetBgMedium(), background->widgetBgLagre()};
    }
    deliverListWidgetTimeline(makeEntry(QuilletLarge13001Example, configuration, false), background,
                              presentImageNames(images), kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> QuilletLarge13001EntryView::makeWidgetStyleModel() const {
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    listWidgetStyleChoices(entry.configuration),
                                    {.widgetId = kWidgetId, .noMediumImage = true});
}

UI::View QuilletLarge13001EntryView::widgetContent() const {
    auto style = makeWidgetStyleModel();
    QuilletLarge3001View view{
        .widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style), .isPlaceholder = true};
    return UI::Embed(std::move(view)).widgetURL("quillet://13001");
}

UI::View QuilletLarge13001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent()});
}

WidgetKit::WidgetConfiguration QuilletLarge13001Widget::body() const {
    auto provider =
        WidgetKit::makeIntentTimelineProvider(QuilletLarge13001Provider{}, [](const QuilletLarge13001Entry& entry) {
            return listWidgetContent(UI::Embed(QuilletLarge13001EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, Custom13001ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemLarge, "WidgetAdding_SmallTitle",
                                   std::move(provider));
}

}  // namespace quillet
