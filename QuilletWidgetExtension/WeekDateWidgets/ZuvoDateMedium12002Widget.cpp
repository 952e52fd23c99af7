#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium12002Widget.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListRowSelection.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetStyle.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

constexpr const char* kWidgetId = "12002";

ZuvoDateMedium12002Entry makeEntry(const ZVWidgetModel& example, bool isPlaceholder,
                                   Custom12002ConfigurationIntent configuration) {
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = isPlaceholder,
            .ZuvoDateMedium12002Model = {example, example, example},
            .configuration = std::move(configuration)};
}

}  // namespace

ZuvoDateMedium12002Entry ZuvoDateMedium12002Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(ZuvoDateMedium12002Example, true, Custom12002ConfigurationIntent());
}

void ZuvoDateMedium12002Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                              const std::function<void(Entry)>& completion) const {
    completion(makeEntry(ZuvoDateMedium12002Example, true, configuration));
}

void ZuvoDateMedium12002Provider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                              const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    if (background) {
        auto skin = background->skinId();
        if (skin && isMediumImageSkin(*skin)) images.push_back(background->widgetBgMedium());
        images.push_back(background->widgetBgLagre());
    }
    deliverListWidgetTimeline(makeEntry(ZuvoDateMedium12002Example, false, configuration), background,
                              presentImageNames(images), kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoDateMedium12002EntryView::makeWidgetStyleModel() const {
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    listWidgetStyleChoices(entry.configuration), {.widgetId = kWidgetId});
}

UI::View ZuvoDateMedium12002EntryView::widgetContent() const {
    auto style = makeWidgetStyleModel();
    return UI::Embed(
        ZuvoDateMedium2002View{.widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style)});
}

UI::View ZuvoDateMedium12002EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent()});
}

WidgetKit::WidgetConfiguration ZuvoDateMedium12002Widget::body() const {
    auto provider =
        WidgetKit::makeIntentTimelineProvider(ZuvoDateMedium12002Provider{}, [](const ZuvoDateMedium12002Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoDateMedium12002EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, Custom12002ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemMedium, "WidgetAdding_SmallTitle",
                                   std::move(provider));
}

}  // namespace quillet
