/*
 * Builds the content by handing the date view the style and the document listSourceDocument
 * derives from it. The style must be non-null, since it is dereferenced.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium12002Widget.h"

#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

Platform::UI::View ZuvoDateMedium12002Declaration::content(std::shared_ptr<ZVWidgetStyleModel> style, bool) {
    return Platform::UI::Embed(
        ZuvoDateMedium2002View{.widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style)});
}

}  // namespace quillet
