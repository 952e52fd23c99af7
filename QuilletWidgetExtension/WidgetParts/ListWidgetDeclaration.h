#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/View.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetStyle.h"

// The list and week widgets (11001, 11002, 11003, 12001, 12002, 13001, 22001, 23001) share one shape: an entry
// of the date, the placeholder flag, copies of an example row and the configuration; a provider that hands over
// one entry until the next local midnight; an entry view that resolves the widget's style and draws its content
// view with the widget's link; and the declaration. A widget is one row of ListWidgetTraits and its content
// view, named by a declaration type:
//
//   struct QuilletLarge13001Declaration {
//       using Intent = Custom13001ConfigurationIntent;
//       static constexpr ListWidgetTraits traits = {.kind = "QuilletLarge13001Widget", ...};
//       static Platform::UI::View content(std::shared_ptr<ZVWidgetStyleModel> style, bool isPlaceholder);
//   };
//   using QuilletLarge13001Widget = ListWidget<QuilletLarge13001Declaration>;
namespace quillet {

// The skin images a widget's timeline preloads, in this order, each only when present and not empty.
enum class ListWidgetImages {
    small,
    mediumThenLarge,  // the medium image for the medium-image skins only, then the large one
    smallMediumLarge,
};

// How one list or week widget differs from the others.
struct ListWidgetTraits {
    std::string_view kind;            // also the stored kind text
    std::string_view entryViewName;   // the entry view's type name in the view tree
    const char* widgetId = "";        // its style row and its usage event
    const char* widgetURL = nullptr;  // the link of a tap on the widget outside its rows, when it has one
    Platform::WidgetKit::WidgetFamily family = Platform::WidgetKit::WidgetFamily::systemSmall;
    const char* displayNameKey = "WidgetAdding_SmallTitle";
    ListWidgetImages images = ListWidgetImages::small;
    // Placeholder and snapshot entries are placeholders; false: every entry is a live one.
    bool previewsArePlaceholders = true;
    size_t timelineExampleRows = 3;  // copies of the example in a timeline's entry (placeholder and snapshot: 3)
    bool selectsDay = false;     // a snapshot makes today the selected day; a timeline first drops a stale selection
    bool noMediumImage = false;  // style: size class 1 takes the small image, every other class the large one
    bool headerImage = false;    // style: a chosen background draws "<skin>_headerimage"
};

// The steps of the shape that do not depend on the widget's types.
void prepareListWidgetSnapshot(const ListWidgetTraits& traits);
void prepareListWidgetTimeline(const ListWidgetTraits& traits);
std::vector<std::string> listWidgetImagesToPreload(ListWidgetImages images,
                                                   const std::optional<DynamicBackgroundType>& dynamicBackground);
// The widget's stored style row merged with its configuration: a new row on every call.
std::shared_ptr<ZVWidgetStyleModel> listWidgetStyleModel(const ListWidgetTraits& traits,
                                                         const ListWidgetStyleChoices& choices);

template <typename Declaration>
struct ListWidgetEntry {
    Platform::Date date;
    bool isPlaceholder = false;
    std::vector<ZVWidgetModel> exampleRows;  // copies of the provider's example; no view reads them
    typename Declaration::Intent configuration;
};

template <typename Declaration>
struct ListWidgetProvider {
    using Intent = typename Declaration::Intent;
    using Entry = ListWidgetEntry<Declaration>;
    static constexpr const ListWidgetTraits& traits = Declaration::traits;

    ZVWidgetModel example;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext&) const {
        return makeEntry(Intent(), traits.previewsArePlaceholders, 3);
    }
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext&,
                     const std::function<void(Entry)>& completion) const {
        prepareListWidgetSnapshot(traits);
        completion(makeEntry(configuration, traits.previewsArePlaceholders, 3));
    }
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext&,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const {
        prepareListWidgetTimeline(traits);
        auto background = configuration.dynamicBackground();
        deliverListWidgetTimeline(makeEntry(configuration, false, traits.timelineExampleRows), background,
                                  listWidgetImagesToPreload(traits.images, background), traits.widgetId, completion);
    }

private:
    Entry makeEntry(Intent configuration, bool isPlaceholder, size_t exampleRows) const {
        return {.date = Platform::Environment::current().now(),
                .isPlaceholder = isPlaceholder,
                .exampleRows = std::vector<ZVWidgetModel>(exampleRows, example),
                .configuration = std::move(configuration)};
    }
};

// The entry's view: the widget's content over the style resolved anew on every render.
template <typename Declaration>
struct ListWidgetEntryView {
    static constexpr std::string_view viewName = Declaration::traits.entryViewName;

    ListWidgetEntry<Declaration> entry;
    int64_t index = 0;

    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const {
        return listWidgetStyleModel(Declaration::traits, listWidgetStyleChoices(entry.configuration));
    }
    Platform::UI::View widgetContent() const {
        auto content = Declaration::content(makeWidgetStyleModel(), entry.isPlaceholder);
        const char* url = Declaration::traits.widgetURL;
        return url ? content.widgetURL(url) : content;
    }
    Platform::UI::View body(const Platform::UI::EnvironmentValues&) const {
        return Platform::UI::ZStack(Platform::UI::Alignment::center, {widgetContent()});
    }
};

// A home-screen widget as the bundle declares it.
template <typename Declaration>
struct ListWidget {
    std::string kind = std::string(Declaration::traits.kind);

    Platform::WidgetKit::WidgetConfiguration body() const {
        const auto& traits = Declaration::traits;
        auto provider = Platform::WidgetKit::makeIntentTimelineProvider(
            ListWidgetProvider<Declaration>{}, [](const ListWidgetEntry<Declaration>& entry) {
                return listWidgetContent(
                    Platform::UI::Embed(ListWidgetEntryView<Declaration>{entry, listWidgetEntryIndex()}));
            });
        return listWidgetConfiguration(kind, Declaration::Intent::kTypeName, traits.family, traits.displayNameKey,
                                       std::move(provider));
    }
};

}  // namespace quillet
