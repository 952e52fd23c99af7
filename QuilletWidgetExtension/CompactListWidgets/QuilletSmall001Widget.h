#pragma once

#include "Platform/UI/Color.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {

// The small list widget "11001": the small list view over the main task document, opening "quillet://11001".
// Placeholder and snapshot entries are placeholders; a timeline preloads the small skin image.
struct QuilletSmall001Declaration : SmallInAppListContent {
    using Intent = CustomConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "QuilletSmall001Widget",
                                                .entryViewName = "QuilletSmall001EntryView",
                                                .widgetId = "11001",
                                                .widgetURL = "quillet://11001",
                                                .family = Platform::WidgetKit::WidgetFamily::systemSmall,
                                                .images = ListWidgetImages::small,
                                                .noMediumImage = true};
};

using QuilletSmall001Entry = ListWidgetEntry<QuilletSmall001Declaration>;
using QuilletSmall001Provider = ListWidgetProvider<QuilletSmall001Declaration>;
using QuilletSmall001EntryView = ListWidgetEntryView<QuilletSmall001Declaration>;

// Its widget also holds the environment's colour scheme, which nothing reads.
struct QuilletSmall001Widget : ListWidget<QuilletSmall001Declaration> {
    Platform::UI::ColorScheme colorScheme = Platform::UI::ColorScheme::light;
};

}  // namespace quillet
