#pragma once

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {

// The small list widget "11003": the small list view over the main task document, opening "quillet://11003";
// a chosen background draws its header image. Placeholder and snapshot entries are placeholders; a timeline
// preloads the small skin image.
struct QuilletSmall11003Declaration : SmallInAppListContent {
    using Intent = Custom11003ConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "QuilletSmall11003Widget",
                                                .entryViewName = "QuilletSmall11003EntryView",
                                                .widgetId = "11003",
                                                .widgetURL = "quillet://11003",
                                                .family = Platform::WidgetKit::WidgetFamily::systemSmall,
                                                .images = ListWidgetImages::small,
                                                .noMediumImage = true,
                                                .headerImage = true};
};

using QuilletSmall11003Entry = ListWidgetEntry<QuilletSmall11003Declaration>;
using QuilletSmall11003Provider = ListWidgetProvider<QuilletSmall11003Declaration>;
using QuilletSmall11003EntryView = ListWidgetEntryView<QuilletSmall11003Declaration>;

using QuilletSmall11003Widget = ListWidget<QuilletSmall11003Declaration>;

}  // namespace quillet
