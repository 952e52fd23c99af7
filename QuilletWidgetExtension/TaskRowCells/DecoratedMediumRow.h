#pragma once

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

namespace quillet {

// The horizontal offsets of a medium decorated row's icon where its kinds of row differ (a habit's icon is
// moved by 2 from version 17 and in widget 11001).
struct DecoratedMediumIconX {
    double from17 = 5;         // a check box from version 17
    double list11001 = 5;      // a check box in widget 11001 below 17
    double habitBefore17 = 2;  // a habit's icon outside widget 11001 below 17
    double otherBefore17 = 0;  // a check box outside widget 11001 below 17
};

// What the medium decorated rows (the list row and its today variant) differ in.
struct DecoratedMediumRow {
    const ZVWidgetModel& task;
    const ZVWidgetStyleModel& style;
    double scaleW = 0;
    Platform::UI::Font font;
    Platform::UI::Color primary;
    Platform::UI::Color muted;
    Platform::UI::Color openBandColor = Platform::UI::Color::clear();
    double bandShiftX = 0;
    // From version 26 the finished look strikes every title through in black at 0.3; otherwise only a finished
    // task's title is struck, in the muted colour.
    bool struckFrom26 = false;
    double titleShiftX = 0;  // the title stacks' shift from version 17
    double spacing = 8;
    Platform::UI::View icon;  // the check box, or the habit's icon
    Platform::UI::View time;
    DecoratedMediumIconX iconX;
};

// Icon, title over its marker band, gap, time. From version 17 the icon and the title together are the row
// completion button; below 17 widget 11001 shows every title in the finished look.
Platform::UI::View decoratedMediumRow(const DecoratedMediumRow& row, const Platform::UI::EnvironmentValues& env);

}  // namespace quillet
