#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// View pieces the task rows share.

// A habit task: drawn with its own icon.
inline bool isHabitTask(const ZVWidgetModel& task) {
    return task.taskType == 1;
}

// Whether rows are interactive: from system version 17 a row's mark is a button.
inline bool rowsAreInteractive(const Platform::UI::EnvironmentValues& env) {
    return env.systemVersion.isAtLeast(17);
}

// The program's own image of that name, or none when it is missing.
std::optional<Platform::UI::Image> rowImage(const std::string& name);
// That image painted all over in the colour (see tinted); none when it is missing.
std::optional<Platform::UI::Image> rowImageTinted(const std::string& name, const Platform::UI::Color& color);

// The row completion button around a label: it finishes an open task or reopens a finished one, naming the
// row's occurrence (tmptriggerTime when above 0, else triggerTime). Plain style, text never shrunk, label
// changes cross-fade. A sample row has no task to complete: its label stands alone.
Platform::UI::View rowCompletionButton(const ZVWidgetModel& task, const Platform::UI::View& label);

// An image drawn in its own colours: resizable, in the aspect mode, in a centred frame; an empty image in the
// same frame when there is none.
Platform::UI::View rowIcon(const std::optional<Platform::UI::Image>& image, Platform::UI::ContentMode mode,
                           double side);
// A check box drawn by its shape only: template rendering in the tint, filling a centred side × side frame.
Platform::UI::View templateCheckBox(const std::optional<Platform::UI::Image>& image, const Platform::UI::Color& tint,
                                    double side);
// The habit icon "<tplIdentify>_small", own colours, fitting a 20 × 20 frame.
Platform::UI::View habitIcon(const ZVWidgetModel& task);
// The style bar: a 2 × 12 rounded rectangle (radius 2, continuous corners).
Platform::UI::View styleBar(const Platform::UI::Color& fill);
// The style bar of the list and large today rows in widget 32001: chPrimary, at alpha 1 for an open task; for a
// finished one at 0.3 below version 17 and as stored from 17.
Platform::UI::View chPrimaryStyleBar(const ZVWidgetModel& task, const ZVWidgetStyleModel& style,
                                     const Platform::UI::EnvironmentValues& env);
// The trailing time text: system font 12, regular, in the colour.
Platform::UI::View rowTimeLabel(const std::string& text, const Platform::UI::Color& color);

// A row: a horizontal stack, centred vertically, of the lead views (as one group when `grouped`), a flexible
// gap and the trailing view when there is one.
Platform::UI::View rowStack(double spacing, std::vector<Platform::UI::View> lead, bool grouped,
                            std::optional<Platform::UI::View> trailing);

// How a plain row draws its title.
struct RowTitleStyle {
    Platform::UI::Font font;
    // The finished title's font from version 26 when it differs.
    std::optional<Platform::UI::Font> finishedFontFrom26;
    Platform::UI::Color openColor;
    Platform::UI::Color finishedColor;
    // The strike line below version 26 (from 26: black at 0.3, when blackStrikeFrom26).
    Platform::UI::Color strikeColor;
    bool blackStrikeFrom26 = true;
    std::optional<int> openLineLimit;
    double leadingInset = 0;  // the title moves towards the mark by this much
    std::optional<double> offsetX;
};

// The task's title (plain text; empty when absent): an open one in its colour, a finished one struck through
// and cut to one line; then inset on its leading edge by minus leadingInset and moved sideways.
Platform::UI::View rowTitle(const ZVWidgetModel& task, const RowTitleStyle& style,
                            const Platform::UI::EnvironmentValues& env);

// The system font of the size, regular weight, default design.
Platform::UI::Font rowFont(double size);

}  // namespace quillet
