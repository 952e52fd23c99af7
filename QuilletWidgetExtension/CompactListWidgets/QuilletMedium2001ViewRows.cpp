// The medium list view's row cells.
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMedium2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

// The index must stay below the number of highlight colours, because it is used on that list
// without a bounds check. taskRows keeps it below kMaximumRows, so raising that limit also calls
// for enough colours.
UI::View QuilletMedium2001View::rowCell(const UI::EnvironmentValues&, const ZVWidgetModel& task, size_t index,
                                        UI::Size geometry, bool decorated, double fontSize) const {
    const double checkBoxSize = deviceRelativeLength(16);
    if (!decorated) {
        return UI::Embed(QuilletMedium2001Cell{.data = task,
                                               .scaleW = 1,
                                               .iconWH = checkBoxSize,
                                               .temSize = geometry,
                                               .widgetStyleModel = style(),
                                               .fontSize = fontSize});
    }
    // Both the style and its check-box size are optional, so both are tested before the size is
    // read. "ChillTime", for example, gets 25-point boxes, while a skin without a size of its own
    // falls back to the device-relative 16.
    auto special = specialStyleForSkin(style());
    // Skins other than "caisehuaxian" share this cell type and pass a clear colour, which leaves
    // their rows without a visible highlight.
    auto highlight = skin() == "caisehuaxian" ? rowHighlightColors()[index] : UI::Color::clear();
    return UI::Embed(QuilletMediumCaiSeHuaXian2001Cell{
        .data = task,
        .scaleW = 1,
        .iconWH = special && special->checkboxIconSize ? *special->checkboxIconSize : checkBoxSize,
        .temSize = geometry,
        .widgetStyleModel = style(),
        .RoundedRectangleColor = highlight,
        .cellIndex = static_cast<int64_t>(index),
        .fontSize = fontSize});
}

}  // namespace quillet
