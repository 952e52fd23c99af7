/*
 * Supplies the drawing step of one large list widget by pairing a style with the task document
 * derived from it.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge13001Widget.h"

#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

Platform::UI::View QuilletLarge13001Declaration::content(std::shared_ptr<ZVWidgetStyleModel> style, bool) {
    // The bool argument is unnamed and ignored. style is dereferenced here, so it must not be
    // null.
    QuilletLarge3001View view{
        .widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style), .isPlaceholder = true};
    return Platform::UI::Embed(std::move(view));
}

}  // namespace quillet
