#pragma once

#include <memory>

#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"

namespace quillet {

// The medium list widget "12001": the medium list view over the main task document, opening "quillet://12001".
// Every entry it makes, placeholder included, is a live one; a timeline preloads the medium (medium-image skins
// only) and large skin images.
struct ZuvoMedium12001Declaration {
    using Intent = Custom12001ConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "ZuvoMedium12001Widget",
                                                .entryViewName = "ZuvoMedium12001EntryView",
                                                .widgetId = "12001",
                                                .widgetURL = "quillet://12001",
                                                .family = Platform::WidgetKit::WidgetFamily::systemMedium,
                                                .images = ListWidgetImages::mediumThenLarge,
                                                .previewsArePlaceholders = false};
    static Platform::UI::View content(std::shared_ptr<ZVWidgetStyleModel> style, bool isPlaceholder);
};

using ZuvoMedium12001Entry = ListWidgetEntry<ZuvoMedium12001Declaration>;
using ZuvoMedium12001Provider = ListWidgetProvider<ZuvoMedium12001Declaration>;
using ZuvoMedium12001EntryView = ListWidgetEntryView<ZuvoMedium12001Declaration>;

using ZuvoMedium12001Widget = ListWidget<ZuvoMedium12001Declaration>;

}  // namespace quillet
