#pragma once

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekWidgetShell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeek22001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"

namespace quillet {

// The medium week widget "22001": `ZuvoMediumWeek22001View` for the selected day, opening "quillet://11001". A
// snapshot makes today the selected day; a timeline first drops a day selected on an earlier day, preloads the
// small, medium and large skin images and holds one example row.
struct ZuvoMediumWeekNew22001Declaration : WeekWidgetContent<ZuvoMediumWeek22001View> {
    using Intent = Custom22001ConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "ZuvoMediumWeekNew22001Widget",
                                                .entryViewName = "ZuvoMediumWeekNew22001EntryView",
                                                .widgetId = "22001",
                                                .widgetURL = "quillet://11001",
                                                .family = Platform::WidgetKit::WidgetFamily::systemMedium,
                                                .displayNameKey = "Widget_WeekView",
                                                .images = ListWidgetImages::smallMediumLarge,
                                                .timelineExampleRows = 1,
                                                .selectsDay = true};
};

using ZuvoMediumWeekNew22001Entry = ListWidgetEntry<ZuvoMediumWeekNew22001Declaration>;
using ZuvoMediumWeekNew22001Provider = ListWidgetProvider<ZuvoMediumWeekNew22001Declaration>;
using ZuvoMediumWeekNew22001EntryView = ListWidgetEntryView<ZuvoMediumWeekNew22001Declaration>;

using ZuvoMediumWeekNew22001Widget = ListWidget<ZuvoMediumWeekNew22001Declaration>;

}  // namespace quillet
