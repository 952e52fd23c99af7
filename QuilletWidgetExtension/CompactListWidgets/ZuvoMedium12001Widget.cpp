#include "QuilletWidgetExtension/CompactListWidgets/ZuvoMedium12001Widget.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListRowSelection.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetStyle.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

constexpr const char* kWidgetId = "12001";

ZuvoMedium12001Entry makeEntry(const ZVWidgetModel& example, Custom12001ConfigurationIntent configuration) {
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = false,
            .ZuvoMedium12001Model = {example, example, example},
            .configuration = std::move(configuration)};
}

}  // namespace

ZuvoMedium12001Entry ZuvoMedium12001Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(ZuvoMedium12001Example, Custom12001ConfigurationIntent());
}

void ZuvoMedium12001Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                          const std::function<void(Entry)>& completion) const {
    completion(makeEntry(ZuvoMedium12001Example, configuration));
}

void ZuvoMedium12001Provider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                          const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    if (background) {
        auto skin = background->skinId();
        if (skin && isMediumImageSkin(*skin)) images.push_back(background->widgetBgMedium());
        images.push_back(background->widgetBgLagre());
    }
    deliverListWidgetTimeline(makeEntry(ZuvoMedium12001Example, configuration), background, presentImageNames(images),
                              kWidgetId, completion);
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoMedium12001EntryView::makeWidgetStyleModel() const {
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    listWidgetStyleChoices(entry.configuration), {.widgetId = kWidgetId});
}

UI::View ZuvoMedium12001EntryView::widgetContent() const {
    auto style = makeWidgetStyleModel();
    QuilletMedium2001View view{.widgetStyleModel = style,
                               .widgetModelArrModel = listSourceDocument(*style),
                               .isPlaceholder = true,
                               .noTaskLabelX2001 = 0};
    return UI::Embed(std::move(view)).widgetURL("quillet://12001");
}

UI::View ZuvoMedium12001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent()});
}

WidgetKit::WidgetConfiguration ZuvoMedium12001Widget::body() const {
    auto provider =
        WidgetKit::makeIntentTimelineProvider(ZuvoMedium12001Provider{}, [](const ZuvoMedium12001Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoMedium12001EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, Custom12001ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemMedium, "WidgetAdding_SmallTitle",
                                   std::move(provider));
}

}  // namespace quillet
