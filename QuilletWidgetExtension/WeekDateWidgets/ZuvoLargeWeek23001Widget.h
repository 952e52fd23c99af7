#pragma once

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekWidgetShell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"

namespace quillet {

// The large week widget "23001": `ZuvoLargeWeek23001View` for the selected day, opening "quillet://11001"; the
// background image is the small one for size class 1, else the large one. A snapshot makes today the selected
// day; a timeline first drops a day selected on an earlier day, preloads the small, medium and large skin images
// and holds one example row.
struct ZuvoLargeWeek23001Declaration : WeekWidgetContent<ZuvoLargeWeek23001View> {
    using Intent = CustomNOConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "ZuvoLargeWeek23001Widget",
                                                .entryViewName = "ZuvoLargeWeek23001EntryView",
                                                .widgetId = "23001",
                                                .widgetURL = "quillet://11001",
                                                .family = Platform::WidgetKit::WidgetFamily::systemLarge,
                                                .displayNameKey = "Widget_WeekView",
                                                .images = ListWidgetImages::smallMediumLarge,
                                                .timelineExampleRows = 1,
                                                .selectsDay = true,
                                                .noMediumImage = true};
};

using ZuvoLargeWeek23001Entry = ListWidgetEntry<ZuvoLargeWeek23001Declaration>;
using ZuvoLargeWeek23001Provider = ListWidgetProvider<ZuvoLargeWeek23001Declaration>;
using ZuvoLargeWeek23001EntryView = ListWidgetEntryView<ZuvoLargeWeek23001Declaration>;

using ZuvoLargeWeek23001Widget = ListWidget<ZuvoLargeWeek23001Declaration>;

}  // namespace quillet
