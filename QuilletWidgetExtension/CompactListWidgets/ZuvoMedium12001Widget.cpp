/*
 * Builds the content of the medium list widget "12001" from a style and the task document that
 * style selects.
 */
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoMedium12001Widget.h"

#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

Platform::UI::View ZuvoMedium12001Declaration::content(std::shared_ptr<ZVWidgetStyleModel> style, bool) {
    // The style must not be null; the view shares ownership of it.
    QuilletMedium2001View view{.widgetStyleModel = style,
                               .widgetModelArrModel = listSourceDocument(*style),
                               .isPlaceholder = true,
                               .noTaskLabelX2001 = 0};
    return Platform::UI::Embed(std::move(view));
}

}  // namespace quillet
