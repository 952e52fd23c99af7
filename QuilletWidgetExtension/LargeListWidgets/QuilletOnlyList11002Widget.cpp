/*
 * Supplies the small "11002" list widget with its entries, style and content. The provider's three
 * calls share makeEntry and differ in the configuration and placeholder flag they pass. The
 * configuration wraps each entry in an entry view, which resolves the style and hands it, with the
 * matching task document, to the small list view. An entry therefore carries only examples and
 * settings; the stored tasks are looked up when the view is built.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletOnlyList11002Widget.h"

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

// Selects the stored style row and names the widget in its timeline. The link in widgetContent
// spells the same id out separately, so the two must change together.
constexpr const char* kWidgetId = "11002";

// Takes the time from the current environment and not from the system clock, so a replaced
// environment controls the entry's date. The three example rows are filled in even for a live
// entry, where isPlaceholder is false.
QuilletOnlyList11002Entry makeEntry(const ZVWidgetModel& example, Custom11002ConfigurationIntent configuration,
                                    bool isPlaceholder) {
    return {.date = Platform::Environment::current().now(),
            .QuilletOnlyList11002Model = {example, example, example},
            .configuration = std::move(configuration),
            .isPlaceholder = isPlaceholder};
}

}  // namespace

QuilletOnlyList11002Entry QuilletOnlyList11002Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    return makeEntry(QuilletOnlyList11002Example, Custom11002ConfigurationIntent(), true);
}

// Keeps the user's configuration, unlike placeholder, which starts from a default one, so the
// preview already shows the chosen skin while its rows stay examples.
void QuilletOnlyList11002Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                               const std::function<void(Entry)>& completion) const {
    completion(makeEntry(QuilletOnlyList11002Example, configuration, true));
}

void QuilletOnlyList11002Provider::getTimeline(
    const Intent& configuration, const WidgetKit::TimelineProviderContext&,
    const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    // Without a chosen background the list stays empty and there is no image to name. The small
    // image is the only one collected because this widget exists in the small size alone.
    if (background) images.push_back(background->widgetBgSmall());
    deliverListWidgetTimeline(makeEntry(QuilletOnlyList11002Example, configuration, false), background,
                              presentImageNames(images), kWidgetId, completion);
}

// Starts from the stored row for this id and combines it with the choices made in the intent. The
// row is read on each call, so callers should keep the result instead of asking twice.
std::shared_ptr<ZVWidgetStyleModel> QuilletOnlyList11002EntryView::makeWidgetStyleModel() const {
    return makeListWidgetStyleModel(ZVWidgetDataBaseManger::shared().styleRow(kWidgetId),
                                    listWidgetStyleChoices(entry.configuration),
                                    {.widgetId = kWidgetId, .noMediumImage = true});
}

UI::View QuilletOnlyList11002EntryView::widgetContent(bool isPlaceholder) const {
    auto style = makeWidgetStyleModel();
    // The style pointer is copied, not moved: initialisers run in order, and the next one still
    // dereferences it to find the document.
    QuilletSmallInAppView view{
        .widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style), .isPlaceholder = isPlaceholder};
    return UI::Embed(std::move(view)).widgetURL("quillet://11002");
}

UI::View QuilletOnlyList11002EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent(entry.isPlaceholder)});
}

// The lambda runs for each entry and places the entry view in the shared list shell, so body
// itself holds no entry data.
WidgetKit::WidgetConfiguration QuilletOnlyList11002Widget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(
        QuilletOnlyList11002Provider{}, [](const QuilletOnlyList11002Entry& entry) {
            return listWidgetContent(UI::Embed(QuilletOnlyList11002EntryView{entry, listWidgetEntryIndex()}));
        });
    return listWidgetConfiguration(kind, Custom11002ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemSmall, "WidgetAdding_SmallTitle",
                                   std::move(provider));
}

}  // namespace quillet
