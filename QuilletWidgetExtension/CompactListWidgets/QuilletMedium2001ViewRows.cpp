// The medium list view's row cells.
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View QuilletMedium2001View::rowCell(const UI::EnvironmentValues&, const ZVWidgetModel& task, size_t, UI::Size, bool,
                                        double fontSize) const {
    return UI::Text(task.title.value_or("")).font(UI::Font::system(fontSize));
}

}  // namespace quillet
