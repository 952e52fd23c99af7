// The date view's decorated layout: a header column with the list title, today's date and the add-task button,
// and a task column of decorated rows, over the skin's picture and its frame panel.
#include <cmath>

#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetIntentSafeLink.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

// Stacks the background, the panel and the content row from back to front. The panel leaves a
// 4-point margin on each side, 321 by 147 at 329 by 155, so with "NeonBorder" the black fill
// covers all of the picture but its rim.
UI::View ZuvoDateMedium2002View::decoratedLayout(const Render& render) const {
    const double w = render.size.width, h = render.size.height;
    auto panel =
        UI::Rectangle()
            .fill(skin() == "NeonBorder" ? UI::Color::black() : UI::Color::clear())
            .frame({.width = w - 8, .height = h - 8})
            .clipShape(UI::Shape::roundedRectangle(deviceRelativeLength(18), UI::RoundedCornerStyle::continuous));
    // The newest system has to be tested first, because accents() is true there as well. From iOS
    // 26 the panel takes the accent and is faded to 0.6; from 16 to 25 it is kept out of the
    // accent group; below 16 it stays unmodified.
    if (render.environment.systemVersion.isAtLeast(26)) {
        panel = panel.widgetAccentable(true).opacity(0.6);
    } else if (render.accents()) {
        panel = panel.widgetAccentable(false);
    }
    // Offsets move what is drawn without changing the space it takes in the stack, so shifting the
    // task column left does not squeeze the header, and the row's own shift of 12 leaves its frame
    // width unchanged.
    auto row =
        UI::HStack(
            {.alignment = UI::VerticalAlignment::center},
            {UI::Spacer(2), UI::VStack({.alignment = UI::HorizontalAlignment::center}, decoratedHeader(render)),
             UI::Spacer(20),
             UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 10}, decoratedTaskColumn(render))
                 .offset(decoratedListOffsetX(), 0)})
            .offset(12, 0)
            .frame({.width = w - 10 * render.scale, .height = h});
    return UI::ZStack(UI::Alignment::center, {background(render), panel, row}).frame({.width = w, .height = h});
}

std::vector<UI::View> ZuvoDateMedium2002View::decoratedHeader(const Render& render) const {
    // Moves the three texts to the right for "merrychrismas". The add button is not covered by
    // this value and has its own shift of 18 in decoratedAddButtonLabel, so moving the header
    // means changing both.
    const double shift = skin() == "merrychrismas" ? 20 : 0;
    // One line and a maximum width of 60 keep a long list name from taking room from the task
    // column.
    auto title = UI::Text(listTitleText(*widgetStyleModel))
                     .font(UI::Font::system(deviceRelativeLength(12), UI::Weight::medium))
                     .foregroundColor(textColor("#121212"))
                     .flexibleFrame({.maxWidth = 60})
                     .lineLimit(1)
                     .offset(shift, 0);
    auto day = UI::Text(todayString("dd"))
                   .font(UI::Font::system(32, UI::Weight::medium))
                   .foregroundColor(dateColor())
                   .offset(shift, 0);
    auto monthAndWeekday = UI::Text(todayString("MMM") + "," + todayString("EEE"))
                               .font(UI::Font::system(12, UI::Weight::medium))
                               .foregroundColor(dateColor())
                               .offset(shift, 0);
    if (render.accents()) {
        title = title.widgetAccentable(true);
        day = day.widgetAccentable(true);
        monthAndWeekday = monthAndWeekday.widgetAccentable(true);
    }
    auto label = skin() == "NeonBorder" ? neonAddButtonLabel(render) : decoratedAddButtonLabel(render);
    return {UI::Spacer(18),
            title,
            UI::Spacer(12),
            day,
            monthAndWeekday,
            UI::Spacer(12),
            UI::Link("quillet://homeaddtask", label),
            UI::Spacer(10)};
}

// This picture keeps its own colours, so it is neither made a template nor tinted like the other
// add button. If the asset is missing, an empty image fills the label and the link is still built.
UI::View ZuvoDateMedium2002View::neonAddButtonLabel(const Render& render) const {
    auto icon = UI::ImageView(UI::Assets::image("NeonBorderAddTask").value_or(UI::Image()))
                    .resizable({}, UI::ResizingMode::stretch)
                    .scaledToFill()
                    .frame({.width = 20, .height = 20})
                    .offset(0, -7);
    return render.accents() ? icon.widgetAccentable(true) : icon;
}

// Template rendering uses the picture as a mask and ignores its colours; without it the skin's
// foreground colour would not show.
UI::View ZuvoDateMedium2002View::decoratedAddButtonLabel(const Render& render) const {
    auto icon = UI::ImageView(addTaskButtonImage(*widgetStyleModel).value_or(UI::Image()))
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .resizable({}, UI::ResizingMode::stretch)
                    .foregroundColor(textColor("#FF5368"))
                    .scaledToFill()
                    .frame({.width = 20, .height = 20})
                    .offset(skin() == "merrychrismas" ? 18 : -2, -2);
    return render.accents() ? icon.widgetAccentable(true) : icon;
}

std::vector<UI::View> ZuvoDateMedium2002View::decoratedTaskColumn(const Render& render) const {
    auto special = specialStyleForSkin(*widgetStyleModel);
    // The horizontal offset is 10 unless the special style sets one. It moves both the grid and
    // the empty message.
    const double x = special && special->dateOffsetX ? *special->dateOffsetX : 10;
    const auto& rows = render.selection.rows;
    std::vector<UI::View> column = {topLine(textColor("#121212"))};
    if (rows.empty()) {
        // The message is narrowed by the size of the offset, whatever its sign, and by 8 more: 209
        // - 10 - 8 = 191 at a widget width of 329.
        column.push_back(emptyState(render, render.contentWidth - std::abs(x) - 8, x, -5));
    } else {
        // Fewer than five rows are linked (below iOS 17); from five on, the first five are drawn without links.
        const bool linked = rows.size() < kMaximumRows;
        // The selection may hold more than five rows, so the loop is capped and the rest are not
        // drawn.
        std::vector<UI::View> cells;
        for (size_t i = 0; i < std::min(rows.size(), kMaximumRows); ++i)
            cells.push_back(decoratedTaskRow(render, i, linked));
        // The grid moves up by the row-dependent shift times the width scale: four rows move 5.5
        // at a width of 329 and 11 at 658. The uncapped row count is passed, which gives the same
        // 2.0 for five rows or more.
        column.push_back(
            UI::LazyVGrid({.columns = {UI::GridItem::fixed(render.contentWidth)}, .spacing = 12}, std::move(cells))
                .offset(x, -(listSpacing(rows.size()) * render.widthScale)));
    }
    // Takes the height left over, which keeps the rows at the top of the column.
    column.push_back(UI::Spacer());
    return column;
}

// Builds one row from the render's selection; the index must be below the number of selected rows,
// as it is not checked here.
UI::View ZuvoDateMedium2002View::decoratedTaskRow(const Render& render, size_t index, bool linked) const {
    const auto& task = render.selection.rows[index];
    auto special = specialStyleForSkin(*widgetStyleModel);
    // The icon size comes from the special style when it sets one. Tints are looked up with index
    // % 6 and so repeat after six rows; with at most five rows drawn, entries 0 to 4 are used.
    // Skins other than "caisehuaxian" get a clear row background.
    auto cell =
        UI::Embed(
            QuilletMediumCaiSeHuaXian2001Cell{
                .data = task,
                .scaleW = render.scale,
                .iconWH = special && special->checkboxIconSize ? *special->checkboxIconSize : deviceRelativeLength(16),
                .temSize = render.size,
                .widgetStyleModel = *widgetStyleModel,
                .RoundedRectangleColor = skin() == "caisehuaxian" ? rowTints()[index % 6] : UI::Color::clear(),
                .cellIndex = static_cast<int64_t>(index),
                .fontSize = listRowFontSize(widgetStyleModel->fontSizeType)})
            .frame({.width = render.contentWidth, .height = 16 * render.scale});
    if (render.accents()) cell = cell.widgetAccentable(true);
    // A sample row names no task: it opens nothing.
    if (!linked || task.isSampleRow) return cell;
    return UI::Embed(ZVWidgetIntentSafeLink{"quillet://goalert12001O" + std::to_string(task.createTime), cell});
}

}  // namespace quillet
