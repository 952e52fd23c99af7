#pragma once

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {

// The small only-list widget "11002": the small list view over the main task document, opening
// "quillet://11002". Placeholder and snapshot entries are placeholders; a timeline preloads the small skin image.
struct QuilletOnlyList11002Declaration : SmallInAppListContent {
    using Intent = Custom11002ConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "QuilletOnlyList11002Widget",
                                                .entryViewName = "QuilletOnlyList11002EntryView",
                                                .widgetId = "11002",
                                                .widgetURL = "quillet://11002",
                                                .family = Platform::WidgetKit::WidgetFamily::systemSmall,
                                                .images = ListWidgetImages::small,
                                                .noMediumImage = true};
};

using QuilletOnlyList11002Entry = ListWidgetEntry<QuilletOnlyList11002Declaration>;
using QuilletOnlyList11002Provider = ListWidgetProvider<QuilletOnlyList11002Declaration>;
using QuilletOnlyList11002EntryView = ListWidgetEntryView<QuilletOnlyList11002Declaration>;

using QuilletOnlyList11002Widget = ListWidget<QuilletOnlyList11002Declaration>;

}  // namespace quillet
