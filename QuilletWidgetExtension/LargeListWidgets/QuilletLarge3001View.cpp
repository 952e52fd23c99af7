/*
 * Lays out the large task list in two variants that share one skeleton: a background at the
 * bottom, then a column of header, rows or empty-state text, and a closing spacer. body picks the
 * variant, and the row selection made there is handed down, so the header, the rows and the empty
 * text agree with each other. The decorated variant scales most distances from a 329 by 345 base
 * and puts a panel between background and content. The plain variant uses mostly fixed points and
 * may put colour layers under the picture.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"

#include <algorithm>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLargeCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletLarge2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr const char* kRowLinkPrefix = "quillet://goalert12001O";

// widgetAccentable needs iOS 16, so calls to it in this file sit behind this check.
bool accentMarks(const UI::EnvironmentValues& environment) {
    return environment.systemVersion.isAtLeast(16);
}

}  // namespace

UI::View WidgetRenderingModeView3001::body(const UI::EnvironmentValues& environment) const {
    return renderingModeBackground(bgImage, geo, environment);
}

UI::View QuilletLarge3001View::body(const UI::EnvironmentValues& environment) const {
    // The geometry reader holds the embedded view value, shared.
    auto view = UI::shared(*this);
    // The closure captures a shared copy of the view and a copy of the environment, not this, so
    // it stays valid if it runs after body has returned.
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        // Making the selection also writes flags, so pass this result on rather than calling it
        // again from a layout.
        auto selection = view->makeDisplayTasks();
        return view->usesDecoratedLayout() ? view->decoratedLayout(environment, geometry.size, selection)
                                           : view->plainLayout(environment, geometry.size, selection);
    });
}

bool QuilletLarge3001View::usesDecoratedLayout() const {
    // A missing skin id only skips this table test; the special-style test below still runs and
    // then decides alone.
    if (style().skinId && isLargeDecoratedSkin(*style().skinId)) return true;
    return specialStyleForSkin(style()).has_value();
}

UI::View QuilletLarge3001View::background(const UI::EnvironmentValues& environment, UI::Size geometry,
                                          bool framedBefore18) const {
    auto picture = listBackgroundImage(style());
    // From 18 the picture gets a view of its own, whose body receives its own environment, and
    // framedBefore18 has no effect. Below 18 the flag decides: the plain layout goes through the
    // rendering-mode helper directly, while the decorated one gets the bare picture, stretched and
    // filled.
    if (environment.systemVersion.isAtLeast(18)) {
        return UI::Embed(WidgetRenderingModeView3001{picture, geometry}).erased();
    }
    if (framedBefore18) return renderingModeBackground(picture, geometry, environment);
    return UI::ImageView(picture).resizable({}, UI::ResizingMode::stretch).scaledToFill();
}

UI::View QuilletLarge3001View::emptyStateText(const UI::EnvironmentValues& environment,
                                              const ListRowSelection& selection) const {
    // Reached only when there are no rows; allTasksDone then separates a finished list from one
    // that had nothing to show.
    const char* key = selection.allTasksDone ? "WidgetComplect_TasksTitle" : "WidgetMonth_NoTaskTitle";
    auto text = UI::Text(Platform::Localization::localizedString(key))
                    .font(UI::Font::system(15, UI::Weight::regular))
                    .foregroundColor(emptyStateTextColor())
                    .offset(sharedNoTaskLabelX(), 0);
    return accentMarks(environment) ? text.widgetAccentable(true).erased() : text;
}

UI::View QuilletLarge3001View::decoratedLayout(const UI::EnvironmentValues& environment, UI::Size geometry,
                                               const ListRowSelection& selection) const {
    const double W = geometry.width, H = geometry.height;
    // Scale factors against the 329 by 345 base. At exactly that size both are 1, and at 658 wide
    // sx is 2, so the 15-point margin in rowWidth becomes 30.
    const double sx = W / 329, sy = H / 345;
    // taskRows computes the same width for its cell frames; change both together or the cells no
    // longer match their grid column.
    const double rowWidth = W - 15 * sx - rowsWidthInset();

    auto panel = decoratedListPanel(style(), geometry, environment);
    if (accentMarks(environment)) panel = panel.erased();

    std::vector<UI::View> column = {
        UI::HStack({.alignment = UI::VerticalAlignment::center}, decoratedHeader(environment, selection))};
    if (!selection.rows.empty()) {
        // At base height, eight rows of 20 with seven gaps of 15 take 265 of the column's 325
        // points, leaving 60 for the header and the column's spacing.
        column.push_back(UI::LazyVGrid({.columns = {UI::GridItem::fixed(rowWidth)},
                                        .alignment = UI::HorizontalAlignment::center,
                                        .spacing = 15 * sy},
                                       taskRows(environment, selection, geometry, true))
                             .offset(rowsOffsetX(environment), sy * rowsOffsetYFactor()));
    } else {
        column.push_back(emptyStateText(environment, selection));
    }
    // The spacer takes up the leftover height, which keeps a short list at the top instead of
    // centred.
    column.push_back(UI::Spacer());
    auto content = UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 12 * sy}, std::move(column))
                       .offset(5 * sx, 10 * sy)
                       .frame({.width = W - 15 * sx, .height = H - 20 * sy});
    return UI::ZStack(UI::Alignment::center, {background(environment, geometry, false), panel, content});
}

UI::View QuilletLarge3001View::plainLayout(const UI::EnvironmentValues& environment, UI::Size geometry,
                                           const ListRowSelection& selection) const {
    const double W = geometry.width, H = geometry.height;
    const double sy = H / 345;

    std::vector<UI::View> layers;
    // Solid-colour skins get their colour first, since later layers are drawn on top. From iOS 16
    // one view supplies it; below that, two rectangles do: the widget background colour, then a
    // 16% wash over it.
    if (WidgetManager::isSolidColorSkin(skin())) {
        if (accentMarks(environment)) {
            layers.push_back(UI::Embed(WidgetSolidColorBackground{widgetStyleModel}).erased());
        } else {
            // The skin "white" washes with pure white; the other solid skins take their own
            // primary colour.
            UI::Color wash = skin() == "white" ? UIColor("#FFFFFF") : UIColor(style().chPrimary);
            layers.push_back(UI::Rectangle().fill(UIColor(style().widgetBgColor)));
            layers.push_back(UI::Rectangle().fill(wash.withAlpha(0.16)));
        }
    }
    layers.push_back(background(environment, geometry, true));

    std::vector<UI::View> column = {
        UI::HStack({.alignment = UI::VerticalAlignment::center}, plainHeader(environment, selection))};
    if (!selection.rows.empty()) {
        // The column width must equal the plain cell width in taskRows. At W = 329 it is 299,
        // which is 10 more than the 289-point frame around the whole column.
        column.push_back(UI::LazyVGrid({.columns = {UI::GridItem::fixed(W - 30)},
                                        .alignment = UI::HorizontalAlignment::center,
                                        .spacing = 16 * sy},
                                       taskRows(environment, selection, geometry, false))
                             .offset(-5, 8));
    } else {
        column.push_back(emptyStateText(environment, selection));
    }
    column.push_back(UI::Spacer());
    layers.push_back(UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 10}, std::move(column))
                         .offset(0, 15)
                         .frame({.width = W - 40, .height = H}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

UI::View QuilletLarge3001View::rowCell(const ZVWidgetModel& task, size_t index, UI::Size geometry,
                                       bool decorated) const {
    const double checkBoxSize = deviceRelativeLength(16);
    // Plain cells keep scaleW at 1 whatever the widget's size, whereas decorated cells scale with
    // the width.
    if (!decorated) {
        return UI::Embed(QuilletLarge2001Cell{.data = task,
                                              .scaleW = 1,
                                              .iconWH = checkBoxSize,
                                              .temSize = geometry,
                                              .widgetStyleModel = style(),
                                              .fontSize = plainRowFontSize()});
    }
    auto special = specialStyleForSkin(style());
    const auto highlights = rowHighlightColors();
    // A special style may override the checkbox size; if there is no such style, or it sets no
    // size, the device-relative 16 applies. Highlights wrap around by index, so with five colours
    // the sixth row would reuse the first. The list must not be empty for the skin that uses it,
    // because the remainder would divide by zero.
    return UI::Embed(QuilletLargeCaiSeHuaXian2001Cell{
        .data = task,
        .scaleW = geometry.width / 329,
        .iconWH = special && special->checkboxIconSize ? *special->checkboxIconSize : checkBoxSize,
        .temSize = geometry,
        .widgetStyleModel = style(),
        .RoundedRectangleColor = skin() == "caisehuaxian" ? highlights[index % highlights.size()] : UI::Color::clear(),
        .cellIndex = static_cast<int64_t>(index),
        .fontSize = decoratedRowFontSize()});
}

std::vector<UI::View> QuilletLarge3001View::taskRows(const UI::EnvironmentValues& environment,
                                                     const ListRowSelection& selection, UI::Size geometry,
                                                     bool decorated) const {
    const double W = geometry.width, sy = geometry.height / 345;
    // With a zero inset at 329 by 345, a decorated row is 314 by 20 and a plain one 299 by 20.
    // Doubling the height makes the decorated row 40 high, while the plain one stays at 20.
    const UI::Size frame = decorated ? UI::Size{W - 15 * (W / 329) - rowsWidthInset(), 20 * sy} : UI::Size{W - 30, 20};
    std::vector<UI::View> rows;
    // The cap is applied here, so a selection of ten rows draws the first eight, while
    // selection.rows itself keeps its full length for other readers.
    for (size_t i = 0; i < std::min(selection.rows.size(), kMaximumRows); ++i) {
        const auto& task = selection.rows[i];
        auto cell = rowCell(task, i, geometry, decorated).frame({.width = frame.width, .height = frame.height});
        if (accentMarks(environment)) cell = cell.widgetAccentable(true).erased();
        // Frame and accent mark are applied before this call, so the link wraps the finished cell.
        rows.push_back(listRowLink(kRowLinkPrefix, task, cell));
    }
    return rows;
}

}  // namespace quillet
