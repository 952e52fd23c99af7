// The date view's standard layout: the solid colour of a solid-colour skin, the skin's picture, and a content
// row of the header column (list title, today's date, add-task button) and the task column. Its metrics do not
// follow the widget's size.
#include <cmath>

#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetIntentSafeLink.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoDateMedium2002Cell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

// The picture and its size arrive ready from background(), so this body depends on the environment
// alone for its look. In accented rendering the picture is drawn at the 0.3 opacity passed last.
UI::View WidgetRenderingModeView2002::body(const UI::EnvironmentValues& environment) const {
    return renderingModeBackgroundImage(environment, bgImage, geo, 0, 0.3);
}

UI::View ZuvoDateMedium2002View::standardLayout(const Render& render) const {
    // Later layers are drawn over earlier ones, so the solid colours must be in the list before
    // the picture, and the content row must go in last.
    auto layers = solidColorLayers(render.environment, widgetStyleModel);
    // The skin's vertical shift applies to the picture alone; the solid colours and the content
    // stay centred.
    layers.push_back(background(render).offset(0, standardBackgroundOffsetY()).erased());
    // The first spacer has no fixed length, so it takes the spare width and pushes both columns
    // towards the right edge of a row 10 narrower than the widget.
    layers.push_back(
        UI::HStack(
            {.alignment = UI::VerticalAlignment::center},
            {UI::Spacer(), UI::VStack({.alignment = UI::HorizontalAlignment::center}, standardHeader(render)),
             UI::Spacer(15),
             UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 10}, standardTaskColumn(render))})
            .frame({.width = render.size.width - 10, .height = render.size.height}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

std::vector<UI::View> ZuvoDateMedium2002View::standardHeader(const Render& render) const {
    // "lansehuaduo" ignores the style's text colour in the whole header. The top line of the task
    // column does not use this value and keeps the style's colour.
    const UI::Color color = skin() == "lansehuaduo" ? UIColor("#031b38") : UIColor(widgetStyleModel->chText);
    auto title = UI::Text(listTitleText(*widgetStyleModel))
                     .font(UI::Font::system(deviceRelativeLength(12), UI::Weight::medium))
                     .foregroundColor(color)
                     .flexibleFrame({.maxWidth = deviceRelativeLength(100)})
                     .offset(0, 3)
                     .lineLimit(1);
    auto day = UI::Text(todayString("dd"))
                   .font(UI::Font::system(32, UI::Weight::medium))
                   .foregroundColor(color.withAlpha(0.92));
    auto monthAndWeekday = UI::Text(todayString("MMM") + "," + todayString("EEE"))
                               .font(UI::Font::system(12, UI::Weight::medium))
                               .foregroundColor(color.withAlpha(1.0));
    if (render.accents()) {
        title = title.widgetAccentable(true).erased();
        day = day.widgetAccentable(true).erased();
        monthAndWeekday = monthAndWeekday.widgetAccentable(true).erased();
    }
    // The add-task link is a plain link and not the wrapper used for rows, so it is still present
    // on iOS 17, where the row links are gone.
    return {UI::Spacer(18),
            title,
            UI::Spacer(12),
            day,
            monthAndWeekday,
            UI::Spacer(12),
            UI::Link("quillet://homeaddtask", standardAddButtonLabel(render)),
            UI::Spacer(10)};
}

// Builds the tinted icon and, for "lansehuaduo" alone, puts a disc behind it. On the disc the icon
// is white, since standardAddButtonColor has no colour meant for that background.
UI::View ZuvoDateMedium2002View::standardAddButtonLabel(const Render& render) const {
    const bool circled = skin() == "lansehuaduo";
    auto icon = UI::ImageView(addTaskButtonImage(*widgetStyleModel).value_or(UI::Image()))
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .resizable({}, UI::ResizingMode::stretch)
                    .foregroundColor(circled ? UI::Color::white() : standardAddButtonColor())
                    .scaledToFill()
                    .frame({.width = 20, .height = 20})
                    .offset(-2, 0);
    // The accent is set before the disc is added, so it marks the icon alone. Set on the finished
    // stack, it would give the disc and the icon the same tint.
    if (render.accents()) icon = icon.widgetAccentable(true).erased();
    if (!circled) return icon;
    // The circled add-task button of "lansehuaduo".
    auto circle = UI::Circle()
                      .fill(UI::Color(UIColor("#0091FF")).withAlpha(0.78))
                      .frame({.width = 22, .height = 22})
                      .offset(-1.5, 0);
    // The disc comes first so that it lies behind the icon; it is 2 points larger, 22 against 20.
    return UI::ZStack(UI::Alignment::center, {circle, icon});
}

std::vector<UI::View> ZuvoDateMedium2002View::standardTaskColumn(const Render& render) const {
    const auto& rows = render.selection.rows;
    std::vector<UI::View> column = {topLine(UIColor(widgetStyleModel->chText))};
    if (rows.empty()) {
        // The offset comes from a shared helper and also narrows the message, so that a larger
        // shift leaves a shorter line. At a widget width of 329 the message is 199 - |x| - 8 wide.
        const double x = sharedNoTaskLabelX();
        column.push_back(emptyState(render, render.contentWidth - std::abs(x) - 8, x, 0));
    } else {
        std::vector<UI::View> cells;
        // Rows beyond the fifth are not drawn. Unlike in the decorated column, a full set of five
        // keeps its links.
        for (size_t i = 0; i < std::min(rows.size(), kMaximumRows); ++i) cells.push_back(standardTaskRow(render, i));
        // The grid moves 10 to the left inside its column; the cells in it are already 7 narrower
        // than the column.
        column.push_back(
            UI::LazyVGrid({.columns = {UI::GridItem::fixed(render.contentWidth)}, .spacing = 12}, std::move(cells))
                .offset(-10, 0));
    }
    column.push_back(UI::Spacer());
    return column;
}

// The index must be below the number of selected rows. The cell gets a scale of 1 in this layout
// and a fixed height of 15, so a taller widget leaves more empty space below instead of taller
// rows.
UI::View ZuvoDateMedium2002View::standardTaskRow(const Render& render, size_t index) const {
    const auto& task = render.selection.rows[index];
    auto cell = UI::Embed(ZuvoDateMedium2002Cell{.data = task,
                                                 .scaleW = render.scale,
                                                 .iconWH = deviceRelativeLength(16),
                                                 .temSize = render.size,
                                                 .widgetStyleModel = *widgetStyleModel,
                                                 .fontSize = listRowFontSize(widgetStyleModel->fontSizeType)})
                    .frame({.width = render.contentWidth - 7, .height = 15});
    if (render.accents()) cell = cell.widgetAccentable(true).erased();
    // A sample row names no task: it opens nothing.
    if (task.isSampleRow) return cell;
    // Below iOS 17 this gives each real row a link carrying the task's creation time. From iOS 17
    // the wrapper adds no link, and the row's completion button is what reacts to touch.
    return UI::Embed(ZVWidgetIntentSafeLink{"quillet://goalert12001O" + std::to_string(task.createTime), cell});
}

}  // namespace quillet
