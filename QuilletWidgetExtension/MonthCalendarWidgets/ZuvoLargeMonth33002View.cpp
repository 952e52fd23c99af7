/*
 * Builds the view tree of the large month widget from a prepared month and a style. body() waits
 * for the real size, metrics() turns it into scales, and these go down through monthContent() to
 * the header, the weekday row and the grid, where weekRow(), dayCell() and taskRow() nest. Lengths
 * are written in design units and multiplied by sx across and sy down, while m serves what must
 * keep its proportions. Colours come from three shared lookups, in which the "Galaxy" skin
 * overrides the style's own values. The system version decides the kind of background and whether
 * the arrows are buttons.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002View.h"

#include <algorithm>

#include "Platform/UI/Assets.h"
#include "Platform/UI/IntentButton.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002SwitchIntent.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr double kDesignWidth = 329, kDesignHeight = 345;
constexpr double kGridHeight = 288;
// Seven columns of 47 fill the design width of 329 exactly, so the cells and the grid lines can
// both be placed by multiples of this width.
constexpr double kColumnWidth = 47;

// A missing and an empty text count as the same, so a style or task that stores "" gets the
// fallback just as one that stores nothing.
bool isEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// An icon of the program's assets drawn by its shape in the colour, fitted into the box.
UI::View templateIcon(const std::string& name, const UI::Color& color, double width, double height) {
    // A missing asset becomes an empty image, and the frame below still holds its place, so the
    // neighbours do not move.
    return UI::ImageView(UI::Assets::image(name).value_or(UI::Image()))
        .renderingMode(UI::TemplateRenderingMode::template_)
        .resizable()
        .scaledToFit()
        .foregroundColor(color)
        .frame({.width = width, .height = height});
}

// Either sign is enough: the local flag, or an event ID that is not empty. taskRow() and
// taskColor() both ask here, so the icon and the choice of colour agree.
bool isCalendarEvent(const ZVWidgetMonth33002RenderTask& task) {
    return task.isLocalCalendarEvent || !isEmpty(task.eventID);
}

}  // namespace

UI::View ZuvoLargeMonth33002CornerClipModifier::body(const UI::View& content) const {
    if (!shouldClip) return content;
    return content.clipShape(UI::Shape::roundedRectangle(cornerRadius, UI::RoundedCornerStyle::continuous));
}

// At 658 x 345 the scales are sx = 2, sy = 1 and m = 1: lengths across double while most fonts
// keep their size. The row height shares 288 units among the weeks, 57.6 for five and 48 for six;
// a row count of 0 is taken as 1 to avoid dividing by zero.
ZuvoLargeMonth33002View::Metrics ZuvoLargeMonth33002View::metrics(UI::Size size) const {
    Metrics k;
    k.sx = size.width / kDesignWidth;
    k.sy = size.height / kDesignHeight;
    k.m = std::min(k.sx, k.sy);
    const auto fontSizeType = widgetStyleModel->fontSizeType;
    // Types 1 and 2 enlarge the text by 8 and 16 percent; any other value leaves it as designed.
    k.f = fontSizeType == 1 ? 1.08 : fontSizeType == 2 ? 1.16 : 1.0;
    k.r = kGridHeight * k.sy / std::max(preparedData.rowCount, 1);
    return k;
}

UI::View ZuvoLargeMonth33002View::body(const UI::EnvironmentValues& environment) const {
    auto view = UI::shared(*this);
    // The lambda captures the view and the environment by value, not this, because it may be
    // called after body() has returned.
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        const auto size = geometry.size;
        // The corner radius follows the smaller scale, so a widget stretched in one direction
        // keeps 22 units.
        return ZuvoLargeMonth33002CornerClipModifier{view->clipsToWidgetCorner, 22 * view->metrics(size).m}.body(
            view->widgetContent(environment, size).frame({.width = size.width, .height = size.height}));
    });
}

UI::View ZuvoLargeMonth33002View::widgetContent(const UI::EnvironmentValues& environment, UI::Size size) const {
    // The month content is 344 units high: half a unit stays free above and below it.
    return UI::ZStack(UI::Alignment::center, {backgroundLayer(environment, size),
                                              UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 0},
                                                         {monthContent(environment, size)})});
}

UI::View ZuvoLargeMonth33002View::backgroundLayer(const UI::EnvironmentValues& environment, UI::Size size) const {
    auto image = backgroundImage();
    if (environment.systemVersion.isAtLeast(16)) {
        // The tinted background is given the picture even when there is none; the older branch
        // below decides for itself whether to add one.
        return UI::Embed(ZVNewWidgetTintedBackground{widgetStyleModel, image, size, UI::Alignment::center});
    }
    // The fill lies beneath the picture, so it is what shows when no picture is found.
    std::vector<UI::View> layers = {UI::Rectangle().fill(backgroundColor())};
    if (image) layers.push_back(UI::ImageView(*image).resizable().scaledToFill());
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

std::optional<UI::Image> ZuvoLargeMonth33002View::backgroundImage() const {
    const auto& style = *widgetStyleModel;
    // Both optionals are dereferenced below, so this test has to come first.
    if (!style.widgetThemeBgImage || !style.skinId) return std::nullopt;
    UI::Size size = ZVThemeDownloaderWidget::isRunningInExtension() ? UI::Size{420, 440} : UI::Size{660, 700};
    return ZVThemeDownloaderWidget::image(*style.widgetThemeBgImage, *style.skinId, size);
}

UI::Color ZuvoLargeMonth33002View::backgroundColor() const {
    const auto& style = *widgetStyleModel;
    // Galaxy is tested first, so a background colour stored in the style has no effect with that
    // skin. Otherwise the style's colour wins, and isLight matters only when that colour is
    // missing or empty.
    if (style.skinId == "Galaxy") return UIColor("#000000");
    if (!isEmpty(style.widgetBgColor)) return UIColor(style.widgetBgColor);
    return UIColor(style.isLight ? "#FFFFFF" : "#000000");
}

UI::Color ZuvoLargeMonth33002View::textColor() const {
    const auto& style = *widgetStyleModel;
    if (style.skinId == "Galaxy") return UIColor("#FFFFFF");
    // The literal is wrapped in an optional so that both branches of the conditional have the same
    // type.
    return UIColor(isEmpty(style.chText) ? std::optional<std::string>("#031B38") : style.chText);
}

UI::Color ZuvoLargeMonth33002View::primaryColor() const {
    const auto& style = *widgetStyleModel;
    if (style.skinId == "Galaxy") return UIColor("#FFF0A4");
    return UIColor(isEmpty(style.chPrimary) ? std::optional<std::string>("#0091FF") : style.chPrimary);
}

UI::View ZuvoLargeMonth33002View::monthContent(const UI::EnvironmentValues& environment, UI::Size size) const {
    const auto k = metrics(size);
    std::vector<UI::View> weekdays;
    for (size_t column = 0; column < preparedData.weekSymbols.size(); ++column) {
        weekdays.push_back(weekdayCell(static_cast<int>(column), preparedData.weekSymbols[column], k));
    }
    std::vector<UI::View> rows;
    for (int row = 0; row < preparedData.rowCount; ++row) rows.push_back(weekRow(row, k));

    // The three parts are 36, 20 and 288 units high. A change to one has to be balanced in the
    // others, or the content outgrows the 345 units of the design.
    auto header = UI::ZStack(UI::Alignment::topLeading, {headerView(environment, k)})
                      .frame({.width = size.width, .height = 36 * k.sy});
    auto weekdayRow = UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 0}, std::move(weekdays))
                          .frame({.width = size.width, .height = 20 * k.sy});
    // The lines are the upper layer, drawn over the task capsules; with hit testing off they do
    // not take touches meant for what lies below.
    auto grid = UI::ZStack(UI::Alignment::topLeading,
                           {UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 0}, std::move(rows)),
                            gridLines(k).allowsHitTesting(false)})
                    .frame({.width = size.width, .height = kGridHeight * k.sy});
    return UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 0}, {header, weekdayRow, grid});
}

UI::View ZuvoLargeMonth33002View::headerView(const UI::EnvironmentValues& environment, const Metrics& k) const {
    // x is the arrow's position in design units. The icon measures 10 units inside a frame of 24,
    // which leaves a larger area to tap than the picture itself.
    auto arrow = [&](const char* image, int64_t delta, double x) {
        auto icon = templateIcon(image, primaryColor(), 10 * k.sx, 10 * k.sy).frame({24 * k.sx, 24 * k.sy});
        // From iOS 17 the arrows page the month in the widget; before they are pictures only.
        if (environment.systemVersion.isAtLeast(17)) {
            icon = UI::Button(ZuvoLargeMonth33002SwitchIntent(delta).invocation(), icon)
                       .buttonStyle(UI::ButtonStyle::plain);
        }
        // The position is applied after the button is wrapped around the icon, so button and
        // picture are placed alike on every system version. 18 is half the header's height of 36.
        return icon.position(x * k.sx, 18 * k.sy);
    };
    // A long title shrinks to 70 percent, from 13 to 9.1 units at the normal font size, before the
    // single line is cut.
    auto title = UI::Text(preparedData.monthTitle)
                     .font(UI::Font::system(13 * k.m * k.f, UI::Weight::semibold))
                     .foregroundColor(textColor().withAlpha(0.92))
                     .lineLimit(1)
                     .minimumScaleFactor(0.7)
                     .frame({78 * k.sx, 18 * k.sy})
                     .position(70 * k.sx, 18 * k.sy);
    auto addTask = UI::Link(widgetLinkURL("quillet://homeaddtask/33002"), addTaskIcon(k))
                       .frame({18 * k.sx, 18 * k.sy})
                       .position(304 * k.sx, 18 * k.sy);
    return UI::ZStack(UI::Alignment::topLeading,
                      {arrow("ic_arrow_drop_qian", -1, 21), title, arrow("ic_arrow_drop_hou", 1, 119), addTask});
}

UI::View ZuvoLargeMonth33002View::addTaskIcon(const Metrics& k) const {
    return templateIcon("xinriliwidgetaddtask", primaryColor(), 18 * k.sx, 18 * k.sy);
}

UI::View ZuvoLargeMonth33002View::weekdayCell(int column, const std::string& symbol, const Metrics& k) const {
    // The column is optional, and an unset one equals no number, so no weekday is highlighted
    // then.
    const bool today = preparedData.todayWeekColumn == column;
    return UI::Text(symbol)
        .font(UI::Font::system(10 * k.m * k.f, UI::Weight::medium))
        .foregroundColor(today ? primaryColor() : textColor().withAlpha(0.48))
        .frame({kColumnWidth * k.sx, 20 * k.sy});
}

UI::View ZuvoLargeMonth33002View::weekRow(int row, const Metrics& k) const {
    std::vector<UI::View> cells;
    for (int column = 0; column < 7; ++column) cells.push_back(dayCell(row, column, k));
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 0}, std::move(cells));
}

UI::View ZuvoLargeMonth33002View::dayCell(int row, int column, const Metrics& k) const {
    const size_t index = static_cast<size_t>(row) * 7 + static_cast<size_t>(column);
    // Row 2, column 3 is day 17 of the list. A list shorter than rowCount * 7 gives empty views
    // for the rest instead of a read past its end.
    if (index >= preparedData.days.size()) return UI::EmptyView();
    const auto& day = preparedData.days[index];
    // With five weeks the block is 57.6 - 14 = 43.6 units high and holds three rows of 12 with
    // their gaps and the top padding. With six it is 48 - 14 = 34, and a third row would need 38.
    const size_t limit = preparedData.rowCount == 5 ? 3 : 2;

    std::vector<UI::View> rows;
    for (size_t i = 0; i < std::min(limit, day.tasks.size()); ++i) {
        rows.push_back(taskRow(i, day.tasks[i], limit, day.totalTaskCount, k));
    }
    // The spacer takes up the height left over, so a day with few tasks lists them from the top.
    rows.push_back(UI::Spacer(0));
    auto block = UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = k.sy}, std::move(rows))
                     .padding(UI::Edges::top, preparedData.rowCount == 5 ? 2 * k.sy : 0)
                     .padding(UI::Edges::horizontal, k.sx)
                     .frame({.width = kColumnWidth * k.sx,
                             .height = std::max(0.0, k.r - 14 * k.sy),
                             .alignment = UI::Alignment::topLeading})
                     .opacity(day.isOtherMonth ? 0.36 : 1);
    // The number stays outside the faded block because dayNumberColor() fades it by its own alpha;
    // under the block's opacity it would fade twice, and today's circle would fade too.
    auto number = dayNumber(day.day, day.isToday, day.isOtherMonth, k).frame({kColumnWidth * k.sx, 14 * k.sy});
    return UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 0}, {number, block})
        .frame({kColumnWidth * k.sx, k.r});
}

UI::View ZuvoLargeMonth33002View::dayNumber(int64_t day, bool isToday, bool isOtherMonth, const Metrics& k) const {
    std::vector<UI::View> layers;
    // Both sides use m, so the circle stays round when the widget is stretched; it is added first
    // to lie under the number.
    if (isToday) layers.push_back(UI::Circle().fill(primaryColor()).frame({14 * k.m, 14 * k.m}));
    layers.push_back(UI::Text(std::to_string(day))
                         .font(UI::Font::system(10 * k.m * k.f, isToday ? UI::Weight::semibold : UI::Weight::medium))
                         .foregroundColor(dayNumberColor(isToday, isOtherMonth))
                         .lineLimit(1));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

UI::Color ZuvoLargeMonth33002View::dayNumberColor(bool isToday, bool isOtherMonth) const {
    // Today is decided before the other month, so its number keeps full strength even in a
    // neighbouring month. Galaxy needs a dark number because its circle is the light #FFF0A4.
    if (isToday) return widgetStyleModel->skinId == "Galaxy" ? UI::Color(UIColor("#031B38")) : UI::Color::white();
    return textColor().withAlpha(isOtherMonth ? 0.48 : 0.92);
}

UI::View ZuvoLargeMonth33002View::gridLines(const Metrics& k) const {
    UI::Path path;
    // Columns 1 to 6 give only the inner verticals, while the horizontals below run from 0 to
    // rowCount and so include the top and bottom edges: 6 + 6 lines for five weeks.
    for (int column = 1; column < 7; ++column) {
        double x = kColumnWidth * column * k.sx;
        path.move({x, 0}).addLine({x, kGridHeight * k.sy});
    }
    for (int line = 0; line <= preparedData.rowCount; ++line) {
        double y = line * k.r;
        path.move({0, y}).addLine({kDesignWidth * k.sx, y});
    }
    return UI::PathView(path)
        .stroke(textColor().withAlpha(0.05), std::max(k.m, 0.5))
        .frame({kDesignWidth * k.sx, kGridHeight * k.sy});
}

UI::View ZuvoLargeMonth33002View::taskRow(size_t index, const ZVWidgetMonth33002RenderTask& task, size_t limit,
                                          int64_t totalCount, const Metrics& k) const {
    // The last permitted row gives up space for the badge when the day has more tasks than the
    // limit. With limit 3 and 5 tasks in total, index 2 is that row and shows "+2". The total is a
    // separate number, so it may exceed the tasks handed over.
    const bool countRow = index + 1 == limit && static_cast<int64_t>(limit) < totalCount;
    // In the counting row the capsule of 28, a gap of 1 and the badge of 16 add up to the 45 units
    // of a full capsule.
    const double width = std::max(12 * k.sx, (countRow ? 28 : 45) * k.sx);
    const bool event = isCalendarEvent(task);
    const double iconWidth = event ? 8 * k.sx : 0;
    const double iconSpacing = event ? k.sx : 0;
    const double barWidth = event && task.isOnlyDay ? k.sx : 0;
    // The 3 units are the label's paddings, 2 before and 1 after. A plain task keeps 42 units for
    // its title, an event 45 - 3 - 8 - 1 = 33, and an event beside the badge 16.
    const double titleWidth = std::max(6 * k.sx, width - 3 * k.sx - iconWidth - iconSpacing);
    const auto color = taskColor(task);
    const bool galaxy = widgetStyleModel->skinId == "Galaxy";
    const double capsuleOpacity = galaxy || !widgetStyleModel->isLight ? 0.58 : 0.38;

    std::vector<UI::View> label;
    if (event) label.push_back(calendarEventIcon(k));
    label.push_back(UI::Text(task.title.value_or(""))
                        .font(UI::Font::system(9 * k.f, UI::Weight::regular))
                        .foregroundColor(textColor().withAlpha(0.86))
                        .lineLimit(1)
                        .flexibleFrame({.maxWidth = titleWidth, .alignment = UI::Alignment::leading}));
    // The order is the stacking order: the translucent capsule, then the solid bar at its leading
    // edge, then the label on top.
    std::vector<UI::View> layers = {UI::Rectangle().fill(color.opacity(capsuleOpacity))};
    if (barWidth > 0) layers.push_back(UI::Rectangle().fill(color).frame({barWidth, 12 * k.sy}));
    layers.push_back(UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = iconSpacing}, std::move(label))
                         .padding(UI::Edges::leading, 2 * k.sx)
                         .padding(UI::Edges::trailing, k.sx));
    // Equal minimum and maximum heights fix the capsule at 12 units, while its width may only
    // shrink from the maximum.
    auto capsule = UI::ZStack(UI::Alignment::leading, std::move(layers))
                       .flexibleFrame({.maxWidth = width,
                                       .minHeight = 12 * k.sy,
                                       .maxHeight = 12 * k.sy,
                                       .alignment = UI::Alignment::leading});

    std::vector<UI::View> row = {capsule};
    if (countRow) {
        row.push_back(UI::Text("+" + std::to_string(totalCount - static_cast<int64_t>(limit)))
                          .font(UI::Font::system(9 * k.f, UI::Weight::regular))
                          .foregroundColor(textColor().withAlpha(0.3))
                          .lineLimit(1)
                          .frame({16 * k.sx, 12 * k.sy})
                          .background(UI::RoundedRectangle(2 * k.m, UI::RoundedCornerStyle::continuous)
                                          .fill(textColor().withAlpha(0.05))));
    }
    row.push_back(UI::Spacer(0));
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = countRow ? k.sx : 0}, std::move(row))
        .frame({.width = 45 * k.sx, .height = 12 * k.sy, .alignment = UI::Alignment::leading});
}

UI::View ZuvoLargeMonth33002View::calendarEventIcon(const Metrics& k) const {
    return templateIcon("ic_订阅日历widget", textColor().withAlpha(0.86), 8 * k.sx, 12 * k.sy);
}

// An event prefers its calendar's colour, any other task its category's. The second look at
// calendarColor serves a task that is no event and has no category colour; the primary colour is
// the last resort.
UI::Color ZuvoLargeMonth33002View::taskColor(const ZVWidgetMonth33002RenderTask& task) const {
    if (isCalendarEvent(task) && !isEmpty(task.calendarColor)) return UIColor(task.calendarColor);
    if (!isEmpty(task.categoryColor)) return UIColor(task.categoryColor);
    if (!isEmpty(task.calendarColor)) return UIColor(task.calendarColor);
    return primaryColor();
}

}  // namespace quillet
