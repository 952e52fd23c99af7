/*
 * Turns one geometry size and one row selection into a complete medium list view. The body waits
 * for the size, makes the selection, then hands both to the decorated or the plain layout,
 * depending on the skin. Each layout stacks background layers under a column made of a header,
 * then rows or an empty-state text, then a spacer. Both layouts share the row builder, the
 * background and the empty-state text, and differ in their metrics: decorated heights and gaps
 * scale with the widget height, while plain ones are fixed points.
 */
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"

#include <cmath>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Gate for the widgetAccentable modifier, which the system offers from version 16. The plain
// layout also uses it to choose how a solid colour is painted.
bool accentMarks(const UI::EnvironmentValues& environment) {
    return environment.systemVersion.isAtLeast(16);
}

}  // namespace

UI::View WidgetRenderingModeView2001::body(const UI::EnvironmentValues& environment) const {
    return renderingModeBackground(bgImage, geo, environment);
}

UI::View QuilletMedium2001View::body(const UI::EnvironmentValues& environment) const {
    // The geometry reader holds the embedded view value, shared.
    auto view = UI::shared(*this);
    // The closure captures the shared view and the environment by value, so it does not depend on
    // body's reference parameter or on this object still being alive when the size arrives.
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        // Selecting rows also writes shared flags, so it happens here, ahead of the layout choice,
        // and the layouts take the result as a parameter instead of selecting again.
        auto selection = view->makeDisplayTasks();
        return view->usesDecoratedLayout() ? view->decoratedLayout(environment, geometry.size, selection)
                                           : view->plainLayout(environment, geometry.size, selection);
    });
}

// There are two ways into the decorated layout: the fixed skin list, or a special style found for
// the skin. "TextureGrid" gets in by the second way. Skin ids are case-sensitive, so "Lansehuaduo"
// ends up plain although "lansehuaduo" is decorated.
bool QuilletMedium2001View::usesDecoratedLayout() const {
    if (style().skinId && isMediumDecoratedSkin(*style().skinId)) return true;
    return specialStyleForSkin(style()).has_value();
}

// From version 18 the picture is embedded as a view of its own, whose body receives an environment
// when it is rendered; earlier systems use the environment passed in here. Both ways end in
// renderingModeBackground with the same picture and size.
UI::View QuilletMedium2001View::background(const UI::EnvironmentValues& environment, UI::Size geometry) const {
    auto picture = listBackgroundImage(style());
    if (environment.systemVersion.isAtLeast(18)) return UI::Embed(WidgetRenderingModeView2001{picture, geometry});
    return renderingModeBackground(picture, geometry, environment);
}

UI::View QuilletMedium2001View::emptyStateText(const UI::EnvironmentValues& environment, bool allTasksDone,
                                               double width, double offsetX, double offsetY) const {
    const char* key = allTasksDone ? "WidgetComplect_TasksTitle" : "WidgetMonth_NoTaskTitle";
    // The 80-point floor keeps the text readable when the caller's subtraction leaves little or
    // nothing, even a negative width. The vertical fixedSize lets the text take the height of its
    // two lines, and the offset comes after the frame, so it moves the box without narrowing it.
    auto text = UI::Text(Platform::Localization::localizedString(key))
                    .font(UI::Font::system(15, UI::Weight::regular))
                    .foregroundColor(emptyStateTextColor())
                    .lineLimit(2)
                    .fixedSize(false, true)
                    .multilineTextAlignment(UI::TextAlignment::leading)
                    .frame({.width = std::max(width, 80.0), .alignment = UI::Alignment::leading})
                    .offset(offsetX, offsetY);
    return accentMarks(environment) ? text.widgetAccentable(true) : text;
}

UI::View QuilletMedium2001View::decoratedLayout(const UI::EnvironmentValues& environment, UI::Size geometry,
                                                const ListRowSelection& selection) const {
    const double W = geometry.width, H = geometry.height;
    // The decorated figures are drawn for a height of 155. At 170 the scale is about 1.097, so the
    // grid spacing of 10 becomes 10.97 and the top offset of 15 becomes 16.45.
    const double sy = H / 155;
    // At width 329 with the usual inset of 15 this gives 294. taskRows repeats the same sum for
    // its cell frames, so the two must change together or the cells no longer fit the grid column.
    const double contentWidth = W - 5 - 15 - rowsWidthInset();

    auto plate = decoratedListPanel(style(), geometry, environment);

    std::vector<UI::View> content = {
        UI::HStack({.alignment = UI::VerticalAlignment::center}, decoratedHeader(environment, sy, selection))};
    if (!selection.rows.empty()) {
        content.push_back(UI::LazyVGrid({.columns = {UI::GridItem::fixed(contentWidth)}, .spacing = 10 * sy},
                                        taskRows(environment, selection, geometry, true))
                              .offset(rowsOffsetX(environment), rowsOffsetY()));
    } else {
        // The shift counts by its size, whatever its sign, and a further 8 points are given up, so
        // that moved text still ends inside the content width.
        content.push_back(emptyStateText(environment, selection.allTasksDone,
                                         contentWidth - std::abs(noTaskLabelX2001) - 8, noTaskLabelX2001, 0));
    }
    // The trailing spacer takes up the height that is left and so keeps the header and rows at the
    // top of the full-height frame.
    content.push_back(UI::Spacer());

    auto stack = UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 8 * sy}, std::move(content))
                     .offset(5, 15 * sy)
                     .frame({.width = W - 20, .height = H});
    // Order is depth: the picture lies at the back, the panel covers it, and the text column is in
    // front.
    return UI::ZStack(UI::Alignment::center, {background(environment, geometry), plate, stack})
        .frame({.width = W, .height = H});
}

UI::View QuilletMedium2001View::plainLayout(const UI::EnvironmentValues& environment, UI::Size geometry,
                                            const ListRowSelection& selection) const {
    const double W = geometry.width, H = geometry.height;
    const double contentWidth = W - 5 - 15;

    std::vector<UI::View> layers;
    // The colour layers have to be pushed before the picture, because later layers of the ZStack
    // are drawn over earlier ones.
    if (style().skinId && WidgetManager::isSolidColorSkin(*style().skinId)) {
        if (accentMarks(environment)) {
            layers.push_back(UI::Embed(WidgetSolidColorBackground{widgetStyleModel}));
        } else {
            // Without the ready-made background view, the colour is built from two rectangles: the
            // opaque widget colour, then a 16 percent wash of the primary colour. The "white" skin
            // washes with white instead of its primary colour.
            UI::Color wash = skin() == "white" ? UIColor("#FFFFFF") : UIColor(style().chPrimary);
            layers.push_back(UI::Rectangle().fill(UIColor(style().widgetBgColor)));
            layers.push_back(UI::Rectangle().fill(wash.withAlpha(0.16)));
        }
    }
    // Just the picture is moved by the skin's vertical offset; the colour layers beneath and the
    // text column above keep their places.
    layers.push_back(background(environment, geometry).offset(0, backgroundOffsetY()));

    std::vector<UI::View> content = {
        UI::HStack({.alignment = UI::VerticalAlignment::center}, plainHeader(environment, selection))};
    if (!selection.rows.empty()) {
        content.push_back(UI::LazyVGrid({.columns = {UI::GridItem::fixed(contentWidth)}, .spacing = 13},
                                        taskRows(environment, selection, geometry, false))
                              .offset(-10, 0));
    } else {
        // The shift comes from the shared helper here, whereas the decorated layout reads the
        // view's own noTaskLabelX2001.
        const double shift = sharedNoTaskLabelX();
        content.push_back(
            emptyStateText(environment, selection.allTasksDone, contentWidth - std::abs(shift) - 8, shift, 0));
    }
    content.push_back(UI::Spacer());
    layers.push_back(UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 7}, std::move(content))
                         .offset(5, 15)
                         .frame({.width = W - 20, .height = H}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

std::vector<UI::View> QuilletMedium2001View::taskRows(const UI::EnvironmentValues& environment,
                                                      const ListRowSelection& selection, UI::Size geometry,
                                                      bool decorated) const {
    const double sy = geometry.height / 155;
    const double contentWidth = geometry.width - 5 - 15 - (decorated ? rowsWidthInset() : 0);
    // Caps the rows again on this side, so a selection holding more than four still yields four
    // cells.
    const size_t count = std::min(selection.rows.size(), kMaximumRows);
    std::vector<UI::View> rows;
    for (size_t i = 0; i < count; ++i) {
        const auto& task = selection.rows[i];
        auto cell = rowCell(environment, task, i, geometry, decorated, listRowFontSize(style().fontSizeType));
        // Decorated cells fill the grid column and grow with the height. Plain cells stay 16 high
        // and 7 narrower than their column, for example 302 in a column of 309.
        auto framed = decorated ? cell.frame({.width = contentWidth, .height = 17 * sy})
                                : cell.frame({.width = contentWidth - 7, .height = 16});
        if (accentMarks(environment)) framed = framed.widgetAccentable(true);
        rows.push_back(listRowLink("quillet://goalert12001O", task, framed));
    }
    return rows;
}

}  // namespace quillet
