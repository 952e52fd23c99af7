#pragma once

#include <memory>

#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"

namespace quillet {

// The large list widget "13001": the large list view over the main task document, opening "quillet://13001";
// placeholder or not, every entry is drawn the same. Placeholder and snapshot entries are placeholders; a
// timeline preloads the small, medium and large skin images.
struct QuilletLarge13001Declaration {
    using Intent = Custom13001ConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "QuilletLarge13001Widget",
                                                .entryViewName = "QuilletLarge13001EntryView",
                                                .widgetId = "13001",
                                                .widgetURL = "quillet://13001",
                                                .family = Platform::WidgetKit::WidgetFamily::systemLarge,
                                                .images = ListWidgetImages::smallMediumLarge,
                                                .noMediumImage = true};
    static Platform::UI::View content(std::shared_ptr<ZVWidgetStyleModel> style, bool isPlaceholder);
};

using QuilletLarge13001Entry = ListWidgetEntry<QuilletLarge13001Declaration>;
using QuilletLarge13001Provider = ListWidgetProvider<QuilletLarge13001Declaration>;
using QuilletLarge13001EntryView = ListWidgetEntryView<QuilletLarge13001Declaration>;

using QuilletLarge13001Widget = ListWidget<QuilletLarge13001Declaration>;

}  // namespace quillet
