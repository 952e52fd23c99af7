/*
 * Draws the small task list: a header with title, count and add button above either the task rows
 * or a short message. Once the available size is known, the rows are selected a single time and
 * that selection is handed down, so the header count and the rows agree. The skin then chooses
 * decorated or plain metrics, and both paths meet in layout, which stacks background and content.
 * Heights scale against a reference height of 155 points, while most insets stay fixed.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletSmallInAppView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/Colors.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetIntentSafeLink.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListViewHelpers.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr const char* kAddTaskLink = "quillet://homeaddtask";
// The task's createTime is appended as a decimal number, so a task created at 7 gets this prefix
// followed by 7. The prefix stays the same whichever widget id the style carries.
constexpr const char* kRowLinkPrefix = "quillet://goalert11001O";

// Accent rendering is available from system 16; on older systems the view is returned unchanged.
UI::View accentable(const UI::EnvironmentValues& environment, const UI::View& view) {
    return environment.systemVersion.isAtLeast(16) ? view.widgetAccentable(true) : view;
}

}  // namespace

UI::View QuilletSmallInAppView::body(const UI::EnvironmentValues& environment) const {
    // The geometry reader holds the embedded view value, shared.
    auto view = UI::shared(*this);
    // The closure runs after body has returned, so it captures a shared copy and the environment
    // by value; capturing this would leave it with a dangling pointer.
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        auto selection = view->makeDisplayTasks();
        return view->usesDecoratedLayout() ? view->decoratedGeometryContent(environment, geometry.size, selection)
                                           : view->plainGeometryContent(environment, geometry.size, selection);
    });
}

// The list of decorated skins is checked first, and a special style also counts. A style without a
// skin id skips the first test, which keeps the optional from being dereferenced while empty.
bool QuilletSmallInAppView::usesDecoratedLayout() const {
    if (style().skinId && isSmallDecoratedSkin(*style().skinId)) return true;
    return specialStyleForSkin(style()).has_value();
}

// For a height of 170 the scale is 170 / 155, about 1.097, so a row is about 17.5 high and the gap
// about 11. The list height is 170 - 8 - 10 = 152, because those margins do not scale.
SmallListMetrics QuilletSmallInAppView::decoratedMetrics(UI::Size geometry) const {
    const double sy = geometry.height / 155;
    // Both conditions must hold: this skin under this id gives up 10 more points, which turns the
    // 152 above into 142.
    const double cut = skin() == "plainnotes" && widgetId() == "11002_App" ? 10 : 0;
    return {.verticalScale = sy,
            .listHeight = geometry.height - 8 - 10 - cut,
            .rowHeight = 16 * sy,
            .sideInset = 10,
            .rowSpacing = 10 * sy,
            .headerHeight = 10 * sy,
            .spacing = 8};
}

// Here only the row and header heights scale. At 170 by 170 a row is about 18.6 high and 170 - 2 *
// 15 = 140 wide, against 150 in the decorated layout.
SmallListMetrics QuilletSmallInAppView::plainMetrics(UI::Size geometry) {
    const double sy = geometry.height / 155;
    return {.verticalScale = sy,
            .listHeight = geometry.height - 12,
            .rowHeight = 17 * sy,
            .sideInset = 15,
            .rowSpacing = 5,
            .headerHeight = 20 * sy,
            .spacing = 15};
}

// The flag passed along must match the metrics, since layout uses it to choose offsets, highlights
// and the solid background.
UI::View QuilletSmallInAppView::decoratedGeometryContent(const UI::EnvironmentValues& environment, UI::Size geometry,
                                                         const ListRowSelection& selection) const {
    return layout(environment, geometry, selection, decoratedMetrics(geometry), true);
}

UI::View QuilletSmallInAppView::plainGeometryContent(const UI::EnvironmentValues& environment, UI::Size geometry,
                                                     const ListRowSelection& selection) const {
    return layout(environment, geometry, selection, plainMetrics(geometry), false);
}

UI::View QuilletSmallInAppView::header(const UI::EnvironmentValues& environment, const ListRowSelection& selection,
                                       const SmallListMetrics& metrics) const {
    auto title = UI::Text(titleText())
                     .font(UI::Font::system(15, UI::Weight::semibold))
                     .foregroundColor(titleColor())
                     .lineLimit(1);
    auto count = UI::Text(taskCountText(selection)).font(listTitleFont(style())).foregroundColor(countColor());
    // A missing image becomes an empty one, so the header keeps its shape. Template rendering
    // discards the picture's own colours, which lets the foreground colour tint it.
    auto icon = UI::ImageView(addTaskButtonImage(style()).value_or(UI::Image()))
                    .resizable({}, UI::ResizingMode::stretch)
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .foregroundColor(addTaskButtonColor())
                    .scaledToFill()
                    .frame({.width = 18, .height = 18});
    // Only the icon is a link; the spacer pushes it to the trailing edge. A frame does not clip,
    // so the 18 point icon may stand out above and below a decorated header that is about 11
    // points high.
    return UI::HStack({.alignment = UI::VerticalAlignment::center},
                      {accentable(environment, title), accentable(environment, count), UI::Spacer(),
                       UI::Link(kAddTaskLink, accentable(environment, icon))})
        .frame({.height = metrics.headerHeight});
}

std::vector<UI::View> QuilletSmallInAppView::taskRows(const UI::EnvironmentValues& environment,
                                                      const ListRowSelection& selection, UI::Size geometry,
                                                      const SmallListMetrics& metrics, bool decorated) const {
    // Must equal the fixed column width that layout gives the grid; both subtract the side inset
    // twice.
    const double width = geometry.width - 2 * metrics.sideInset;
    const auto highlights = rowHighlightColors();
    // Caps the rows at the limit, and a shorter selection simply yields fewer. Decorated rows
    // index the highlight colours by position, so that list needs at least as many entries as
    // maximumRows() allows.
    const size_t count = std::min(selection.rows.size(), maximumRows());
    std::vector<UI::View> rows;
    for (size_t i = 0; i < count; ++i) {
        const auto& task = selection.rows[i];
        auto cell = UI::Embed(QuilletSmallInAppCellCaiSeHuaXian{
                                  .data = task,
                                  .scaleW = 1,
                                  .iconWH = deviceRelativeLength(14),
                                  .temSize = geometry,
                                  .widgetStyleModel = style(),
                                  .RoundedRectangleColor = decorated ? highlights[i] : UI::Color::clear(),
                                  .cellIndex = static_cast<int64_t>(i),
                                  .fontSize = listRowFontSize(style().fontSizeType)})
                        .frame({.width = width, .height = metrics.rowHeight});
        // The cell is made accentable inside the link, so the link wraps the finished row as one
        // tap area.
        rows.push_back(UI::Embed(
            ZVWidgetIntentSafeLink{kRowLinkPrefix + std::to_string(task.createTime), accentable(environment, cell)}));
    }
    return rows;
}

// Layers are added from back to front, so the order of the push_back calls decides what covers
// what.
UI::View QuilletSmallInAppView::layout(const UI::EnvironmentValues& environment, UI::Size geometry,
                                       const ListRowSelection& selection, const SmallListMetrics& metrics,
                                       bool decorated) const {
    const double W = geometry.width, H = geometry.height;
    const double width = W - 2 * metrics.sideInset;

    std::vector<UI::View> layers;
    // The fill applies only to plain solid-colour skins and goes in before the image, so it shows
    // wherever the image is transparent or empty.
    if (!decorated && style().skinId && WidgetManager::isSolidColorSkin(*style().skinId)) {
        layers.push_back(UI::Rectangle().fill(UIColor(style().widgetBgColor)));
    }
    layers.push_back(UI::ImageView(listBackgroundImage(style()))
                         .resizable({}, UI::ResizingMode::stretch)
                         .scaledToFill()
                         .frame({.width = W, .height = H}));

    std::vector<UI::View> content = {header(environment, selection, metrics)};
    if (!selection.rows.empty()) {
        auto grid = UI::LazyVGrid({.columns = {UI::GridItem::fixed(width)}, .spacing = metrics.rowSpacing},
                                  taskRows(environment, selection, geometry, metrics, decorated));
        // Decorated skins move the rows sideways and plain ones move them vertically. An offset
        // shifts only the drawing, so neither changes the space reserved in the stack.
        content.push_back(decorated ? grid.offset(rowsOffsetX(), 0)
                                    : grid.offset(0, static_cast<double>(rowsOffsetY())));
    } else {
        // An empty selection has two meanings: everything is done, or there was nothing to do. The
        // flag from the selection separates them.
        const char* key = selection.allTasksDone ? "WidgetComplect_TasksTitle" : "WidgetMonth_NoTaskTitle";
        const double shift = decorated ? 0 : sharedNoTaskLabelX();
        auto text = UI::Text(Platform::Localization::localizedString(key))
                        .font(UI::Font::system(14, UI::Weight::regular))
                        .foregroundColor(emptyStateTextColor())
                        .lineLimit(2)
                        .multilineTextAlignment(UI::TextAlignment::leading)
                        .frame({.width = std::max(width - std::abs(shift), 60.0), .alignment = UI::Alignment::leading})
                        .offset(shift, decorated ? 0 : emptyStateOffsetY());
        content.push_back(accentable(environment, text));
    }
    // Takes up the remaining height, so a short list stays at the top instead of spreading out.
    content.push_back(UI::Spacer());
    layers.push_back(
        UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = metrics.spacing}, std::move(content))
            .frame({.width = width, .height = metrics.listHeight, .alignment = UI::Alignment::top}));
    // The list frame is shorter than the widget, so centring leaves equal margins: at 170 high, a
    // decorated list of 152 has 9 points above and below, and a plain one of 158 has 6.
    return UI::ZStack(UI::Alignment::center, std::move(layers)).frame({.width = W, .height = H});
}

}  // namespace quillet
