#pragma once

#include <memory>

#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetDeclaration.h"

namespace quillet {

// The date widget "12002": the date view over the general task document, with no link of its own; entries of
// every kind draw alike. Placeholder and snapshot entries are placeholders; a timeline preloads the medium
// (medium-image skins only) and large skin images.
struct ZuvoDateMedium12002Declaration {
    using Intent = Custom12002ConfigurationIntent;
    static constexpr ListWidgetTraits traits = {.kind = "ZuvoDateMedium12002Widget",
                                                .entryViewName = "ZuvoDateMedium12002EntryView",
                                                .widgetId = "12002",
                                                .family = Platform::WidgetKit::WidgetFamily::systemMedium,
                                                .images = ListWidgetImages::mediumThenLarge};
    static Platform::UI::View content(std::shared_ptr<ZVWidgetStyleModel> style, bool isPlaceholder);
};

using ZuvoDateMedium12002Entry = ListWidgetEntry<ZuvoDateMedium12002Declaration>;
using ZuvoDateMedium12002Provider = ListWidgetProvider<ZuvoDateMedium12002Declaration>;
using ZuvoDateMedium12002EntryView = ListWidgetEntryView<ZuvoDateMedium12002Declaration>;

using ZuvoDateMedium12002Widget = ListWidget<ZuvoDateMedium12002Declaration>;

}  // namespace quillet
