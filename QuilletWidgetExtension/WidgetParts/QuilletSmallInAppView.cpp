/*
 * Draws the small task list widget from a style and a task document. Once the widget's size is
 * known, the body selects the rows and hands size, environment and selection to one of two
 * parallel layouts, decorated or standard. Each derives its measures from the size and builds a
 * background, a header, and rows or an empty-state text. The pieces keep no state: they read one
 * SmallListRender, whose references hold just while the layout is being built.
 */
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

#include <algorithm>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr const char* kAddTaskLink = "quillet://homeaddtask";
constexpr const char* kRowLinkPrefix = "quillet://goalert11001O";

bool accentMarks(const UI::EnvironmentValues& environment) {
    return environment.systemVersion.isAtLeast(16);
}

// From iOS 16 marked accentable (or not) and type-erased; below 16 unmarked.
UI::View accentable(const UI::EnvironmentValues& environment, const UI::View& view, bool accentable = true) {
    // A false is passed on too: from iOS 16 the view is then marked as not accentable rather than
    // left unmarked.
    return accentMarks(environment) ? view.widgetAccentable(accentable).erased() : view;
}

// With a tint the picture serves as a template and shows in that one colour; without one it keeps
// its own colours. A missing image becomes an empty one in the same 20 by 20 frame.
UI::View addTaskIcon(const std::optional<UI::Image>& image, const std::optional<UI::Color>& tint, UI::Point offset) {
    auto icon = UI::ImageView(image.value_or(UI::Image()));
    if (tint) icon = icon.renderingMode(UI::TemplateRenderingMode::template_);
    icon = icon.resizable({}, UI::ResizingMode::stretch);
    if (tint) icon = icon.foregroundColor(*tint);
    return icon.scaledToFill().frame({.width = 20, .height = 20}).offset(offset.x, offset.y);
}

}  // namespace

// Calls the same helper that background() uses directly below iOS 18, so both routes treat the
// picture alike.
UI::View WidgetRenderingModeView::body(const UI::EnvironmentValues& environment) const {
    return renderingModeBackground(bgImage, geo, environment);
}

UI::View QuilletSmallInAppView::body(const UI::EnvironmentValues& environment) const {
    // The geometry reader holds the embedded view value, shared.
    auto view = UI::shared(*this);
    // The closure may run after body has returned, so it captures the shared copy and the
    // environment by value; capturing this or a reference could leave it dangling.
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        // Selecting before the layout is chosen means that makeDisplayTasks does its flag writing
        // whichever layout follows.
        auto selection = view->makeDisplayTasks();
        return view->usesDecoratedLayout() ? view->decoratedGeometryContent(environment, geometry.size, selection)
                                           : view->standardGeometryContent(environment, geometry.size, selection);
    });
}

// The skin list is tried first, then the special styles. A skin such as lansehuaduo, which has
// header colours but is not in the list, gets this layout only through a special style.
bool QuilletSmallInAppView::usesDecoratedLayout() const {
    if (style().skinId && isSmallDecoratedSkin(*style().skinId)) return true;
    return specialStyleForSkin(style()).has_value();
}

// The grid's width comes from the height, so on a square widget it equals the frame width unless
// it is cut. At 155 by 155 the scale is 1, giving a column of 155 - 18 = 137 and rows 16 high. At
// height 310 the scale is 2, giving 292 and rows of 32, since the 18 of margins is not scaled.
SmallListMetrics QuilletSmallInAppView::decoratedMetrics(UI::Size geometry) const {
    const double sx = 1, sy = geometry.height / 155;
    // With this skin the app-intent form of 11002 loses 10 of column width (137 becomes 127), and
    // rowsOffsetX shifts the same rows by 8.
    const double cut = skin() == "plainnotes" && widgetId() == "11002_App" ? 10 : 0;
    return {.scaleW = sx,
            .scaleH = sy,
            .columnWidth = geometry.height - 8 * sx - 10 * sx - cut,
            .columnSpacing = 16 * sy,
            .columnOffset = {8 * sx, 10 * sy},
            .columnFrameWidth = geometry.width - 8 * sx - 10 * sx,
            .rowHeight = 16 * sy};
}

// At 155 by 155 the column is 155 - 20 + 8 = 143, the frame 135, the offset (8, 15) and a row 17
// high. Being static, this cannot read the widget id, so it leaves columnSpacing at 0 for the
// caller to set.
SmallListMetrics QuilletSmallInAppView::standardMetrics(UI::Size geometry) {
    const double sx = 1, sy = geometry.height / 155;
    return {.scaleW = sx,
            .scaleH = sy,
            .columnWidth = geometry.height - 5 * sx - 15 * sx + 8,
            .columnOffset = {3 * sy + 5 * sx, 15 * sx},
            .columnFrameWidth = geometry.width - 5 * sx - 15 * sx,
            .rowHeight = 17 * sy};
}

UI::View QuilletSmallInAppView::decoratedGeometryContent(const UI::EnvironmentValues& environment, UI::Size geometry,
                                                         const ListRowSelection& selection) const {
    // The render refers to the environment and the selection without owning them, so it must not
    // be kept beyond this call.
    return UI::ZStack(UI::Alignment::center,
                      {decoratedLayout({environment, geometry, selection, decoratedMetrics(geometry)})});
}

UI::View QuilletSmallInAppView::standardGeometryContent(const UI::EnvironmentValues& environment, UI::Size geometry,
                                                        const ListRowSelection& selection) const {
    auto metrics = standardMetrics(geometry);
    metrics.columnSpacing = in11003Group() ? 17 : 10;
    return standardLayout({environment, geometry, selection, metrics});
}

UI::View QuilletSmallInAppView::background(const SmallListRender& render) const {
    auto picture = listBackgroundImage(style());
    if (render.environment.systemVersion.isAtLeast(18)) {
        return UI::Embed(WidgetRenderingModeView{picture, render.geometry}).erased();
    }
    return renderingModeBackground(picture, render.geometry, render.environment);
}

// --- Decorated layout ---

UI::View QuilletSmallInAppView::decoratedLayout(const SmallListRender& render) const {
    const auto& m = render.metrics;
    auto panel = decoratedListPanel(style(), render.geometry, render.environment);
    if (accentMarks(render.environment)) panel = panel.erased();
    auto column =
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = m.columnSpacing}, decoratedColumn(render))
            .offset(m.columnOffset.x, m.columnOffset.y)
            .frame({.width = m.columnFrameWidth, .height = render.geometry.height});
    // The order is back to front: the panel covers the background and lies under the text.
    return UI::ZStack(UI::Alignment::center, {background(render), panel, column});
}

std::vector<UI::View> QuilletSmallInAppView::decoratedColumn(const SmallListRender& render) const {
    std::vector<UI::View> column = {UI::HStack({.alignment = UI::VerticalAlignment::center}, decoratedHeader(render))};
    // There are three outcomes: rows, a text, or nothing when the widget id has no flag keys. The
    // closing spacer takes the leftover height in all of them and so holds the header at the top.
    if (!render.selection.rows.empty()) {
        column.push_back(decoratedRows(render));
    } else if (auto text = emptyStateText(render, true)) {
        column.push_back(*text);
    }
    column.push_back(UI::Spacer());
    return column;
}

std::vector<UI::View> QuilletSmallInAppView::decoratedHeader(const SmallListRender& render) const {
    const double sh = render.metrics.scaleH;
    const auto& env = render.environment;
    auto title = UI::Text(titleText()).font(largeListTitleFont()).foregroundColor(titleColor()).offset(-4 * sh, sh);
    auto count = UI::Text(taskCountText(render.selection))
                     .font(listTitleFont(style()))
                     .foregroundColor(countColor())
                     .offset(-10 * sh, sh);
    // NeonBorder brings a picture in its own colours, which a tint would flatten to one.
    auto icon = skin() == "NeonBorder" ? neonBorderAddIcon() : decoratedAddIcon();
    return {accentable(env, title), accentable(env, count), UI::Spacer(10),
            UI::Link(kAddTaskLink, accentable(env, icon))};
}

UI::View QuilletSmallInAppView::neonBorderAddIcon() const {
    return addTaskIcon(UI::Assets::image("NeonBorderAddTask"), std::nullopt, {-8, 0});
}

UI::View QuilletSmallInAppView::decoratedAddIcon() const {
    return addTaskIcon(addTaskButtonImage(style()), addTaskButtonColor(), {-8, 0});
}

UI::View QuilletSmallInAppView::decoratedRows(const SmallListRender& render) const {
    const auto& m = render.metrics;
    const size_t rows = render.selection.rows.size();
    // A list cut to the limit draws its rows without their links.
    const bool cut = rows >= rowLimit();
    std::vector<UI::View> items;
    // With a limit of 5, four rows get links and five get none. The standard layout links its rows
    // at any count.
    for (size_t i = 0; i < std::min(rows, rowLimit()); ++i) {
        items.push_back(cut ? decoratedRow(render, i) : decoratedLinkedRow(render, i));
    }
    // At height 155 four 11001 rows take 4 * 16 + 3 * 10 = 94, and five rows of another id take 5
    // * 16 + 4 * 5 = 100, so the smaller gap makes room for the fifth row.
    return UI::LazyVGrid({.columns = {UI::GridItem::fixed(m.columnWidth)},
                          .alignment = UI::HorizontalAlignment::center,
                          .spacing = (in11001Group() ? 10 : 5) * m.scaleH},
                         std::move(items))
        .offset(rowsOffsetX(), -deviceRelativeLength(2));
}

UI::View QuilletSmallInAppView::decoratedRow(const SmallListRender& render, size_t index) const {
    const auto& m = render.metrics;
    auto special = specialStyleForSkin(style());
    // The index must be below the number of selected rows. The modulo keeps the highlight index
    // within 0 to 5; with at most five rows drawn it goes no higher than 4. Skins other than
    // caisehuaxian get a clear highlight.
    auto cell = UI::Embed(QuilletSmallInAppCellCaiSeHuaXian{
                              .data = render.selection.rows[index],
                              .scaleW = m.scaleW,
                              .iconWH = special && special->checkboxIconSize ? *special->checkboxIconSize
                                                                             : deviceRelativeLength(16),
                              .temSize = render.geometry,
                              .widgetStyleModel = style(),
                              .RoundedRectangleColor =
                                  skin() == "caisehuaxian" ? rowHighlightColors()[index % 6] : UI::Color::clear(),
                              .cellIndex = static_cast<int64_t>(index),
                              .fontSize = listRowFontSize(style().fontSizeType)})
                    .frame({.width = m.columnWidth, .height = m.rowHeight});
    return accentable(render.environment, cell);
}

UI::View QuilletSmallInAppView::decoratedLinkedRow(const SmallListRender& render, size_t index) const {
    return listRowLink(kRowLinkPrefix, render.selection.rows[index], decoratedRow(render, index));
}

// --- Standard layout ---

UI::View QuilletSmallInAppView::standardLayout(const SmallListRender& render) const {
    const auto& m = render.metrics;
    std::vector<UI::View> layers;
    // A solid colour skin puts its colour at the very back, and the background picture is still
    // drawn over it. From iOS 16 an embedded view paints the colour, below that a plain rectangle.
    if (style().skinId && WidgetManager::isSolidColorSkin(*style().skinId)) {
        layers.push_back(accentMarks(render.environment)
                             ? UI::Embed(WidgetSolidColorBackground{widgetStyleModel}).erased()
                             : UI::Rectangle().fill(UIColor(style().widgetBgColor)));
    }
    layers.push_back(background(render));
    layers.push_back(
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = m.columnSpacing}, standardColumn(render))
            .offset(m.columnOffset.x, m.columnOffset.y)
            .frame({.width = m.columnFrameWidth, .height = render.geometry.height}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

std::vector<UI::View> QuilletSmallInAppView::standardColumn(const SmallListRender& render) const {
    std::vector<UI::View> column = {UI::HStack({.alignment = UI::VerticalAlignment::center}, standardHeader(render))};
    if (!render.selection.rows.empty()) {
        column.push_back(standardRows(render));
    } else if (auto text = emptyStateText(render, false)) {
        column.push_back(*text);
    }
    column.push_back(UI::Spacer());
    return column;
}

std::vector<UI::View> QuilletSmallInAppView::standardHeader(const SmallListRender& render) const {
    const double sh = render.metrics.scaleH;
    const auto& env = render.environment;
    // The plain widget 11003 keeps its header out of the accent tint; its app-intent form does not.
    const bool accent = widgetId() != "11003";
    auto title = UI::Text(titleText())
                     .font(UI::Font::system(16, UI::Weight::semibold))
                     .foregroundColor(titleColor())
                     .offset(-6 * sh, -2 * sh);
    auto count = UI::Text(taskCountText(render.selection))
                     .font(listTitleFont(style()))
                     .foregroundColor(countColor())
                     .offset(-10 * sh, -2 * sh);
    return {accentable(env, title, accent), accentable(env, count, accent), UI::Spacer(),
            UI::Link(kAddTaskLink, accentable(env, standardAddIcon(), accent))};
}

UI::View QuilletSmallInAppView::standardAddIcon() const {
    return addTaskIcon(addTaskButtonImage(style()), addTaskButtonColor(), {-8, -2});
}

UI::View QuilletSmallInAppView::standardRows(const SmallListRender& render) const {
    const auto& m = render.metrics;
    std::vector<UI::View> items;
    for (size_t i = 0; i < std::min(render.selection.rows.size(), rowLimit()); ++i) {
        items.push_back(standardRow(render, i));
    }
    const bool group11001 = in11001Group();
    // At height 155 four 11001 rows take 4 * 17 + 3 * 10 = 98, and five rows of another id take
    // 105. Unlike in the decorated grid, the gaps stay 10 and 5 at any height, while the row
    // height and the sideways shift scale.
    return UI::LazyVGrid({.columns = {UI::GridItem::fixed(m.columnWidth)},
                          .alignment = UI::HorizontalAlignment::center,
                          .spacing = group11001 ? 10.0 : 5.0},
                         std::move(items))
        .offset((group11001 ? -7 : -5) * m.scaleH, static_cast<double>(rowsOffsetY()));
}

UI::View QuilletSmallInAppView::standardRow(const SmallListRender& render, size_t index) const {
    const auto& m = render.metrics;
    const auto& task = render.selection.rows[index];
    // The icon size is fixed at 20, where the decorated row takes it from the special style or the
    // device.
    auto cell = UI::Embed(QuilletSmallInAppCell{.data = task,
                                                .scaleW = m.scaleH,
                                                .iconWH = 20,
                                                .temSize = render.geometry,
                                                .widgetStyleModel = style(),
                                                .fontSize = listRowFontSize(style().fontSizeType)})
                    .frame({.width = m.columnWidth, .height = m.rowHeight});
    return listRowLink(kRowLinkPrefix, task, accentable(render.environment, cell));
}

std::optional<UI::View> QuilletSmallInAppView::emptyStateText(const SmallListRender& render, bool decorated) const {
    if (!flagKeys()) return std::nullopt;
    // The columns ask for this text when there are no rows to draw; allTasksDone then tells a
    // finished list from one without tasks.
    const char* key = render.selection.allTasksDone ? "WidgetComplect_TasksTitle" : "WidgetMonth_NoTaskTitle";
    auto text = UI::Text(Platform::Localization::localizedString(key))
                    .font(UI::Font::system(15, UI::Weight::regular))
                    .foregroundColor(emptyStateTextColor())
                    .offset(sharedNoTaskLabelX(), emptyStateOffsetY());
    return decorated ? text : accentable(render.environment, text);
}

UI::View SmallInAppListContent::content(std::shared_ptr<ZVWidgetStyleModel> style, bool isPlaceholder) {
    // The pointer is copied, not moved, because the next initializer still reads through it. It
    // must not be null here, although the view itself can fall back to a default style.
    QuilletSmallInAppView view{
        .widgetStyleModel = style, .widgetModelArrModel = listSourceDocument(*style), .isPlaceholder = isPlaceholder};
    return UI::Embed(std::move(view));
}

}  // namespace quillet
