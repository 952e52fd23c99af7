/*
 * Draws the medium week widget: background, header, seven-day strip and up to three task rows.
 * `body` goes through the shared `weekViewBody`, which works with a `Render` holding the scales,
 * strip and day rows, and `layout` stacks the parts from it. Two choices run through the drawing
 * code: whether the skin is decorated, which changes colours and small offsets, and what the
 * system version offers, such as day buttons and accent tinting. The skin "Galaxy" has its own
 * colours and offsets on top of that.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeek22001View.h"

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr const char* kDayLinkPrefix = "quillet://godetail22001O";
constexpr const char* kAddTaskLink = "quillet://homeaddtask/22001";

// The title's size: 20 for the font size choice 2, 18 for 1, 16 for any other; the date is 2 points smaller.
double headerTitleSize(int64_t fontSizeType) {
    return fontSizeType == 2 ? 20 : fontSizeType == 1 ? 18 : 16;
}

}  // namespace

// Adds this view's own measures to the shared render data. At the design size of 329 by 155 both
// scales are 1, so the content is 329 - 30 = 299 wide and a row is 15 high.
struct ZuvoMediumWeek22001View::Render : WeekViewRender {
    double contentWidth() const { return size.width - 30 * sW; }
    double rowHeight() const { return 15 * sH; }
};

std::vector<std::optional<ZVWeekWidgetModel>> ZuvoMediumWeek22001View::makeWeekStrip() const {
    return buildWeekStrip(widgetModelArrModel, currentDay, false);
}

WeekDayRows ZuvoMediumWeek22001View::makeDisplayTasks() const {
    // With the `selectedDay` rule, finished tasks on other days do not count towards the all-done
    // state. The call also writes stored values, so use the rows kept in `Render` instead of
    // calling it again while drawing.
    return makeWeekDayRows(*widgetStyleModel, widgetModelArrModel, currentDay, kWidgetCode,
                           WeekAllDoneRule::selectedDay);
}

double ZuvoMediumWeek22001View::rowsHeight(size_t rowCount) {
    // One row overflows a zero-height grid and is drawn centred on it.
    if (rowCount < 2) return 0;
    // The count is capped at three like the drawn rows, so seven tasks give the same height as
    // three: 45 where the device-relative length of 15 is 15. The 12-point gaps between rows are
    // not included, so the rows are taller than this frame: two need 15 + 12 + 15 = 42 against 30.
    return static_cast<double>(std::min<size_t>(rowCount, 3)) * deviceRelativeLength(15);
}

// Callers pass the uncapped row count; three or more rows share the last value. Zero would land
// there too, but `taskBlock` returns before asking for an offset when there are no rows.
double ZuvoMediumWeek22001View::rowsOffsetY(const UI::EnvironmentValues& environment, size_t rowCount) const {
    if (environment.systemVersion.isAtLeast(17) && widgetStyleModel->skinId == "Galaxy") {
        return rowCount == 1 ? -6 : rowCount == 2 ? -8 : -2;
    }
    return rowCount == 1 ? 4 : rowCount == 2 ? 2 : 8;
}

double ZuvoMediumWeek22001View::backgroundOffsetY() const {
    const auto& skin = widgetStyleModel->skinId;
    if (!skin) return -55;
    if (*skin == "Galaxy") return 0;
    // For these skins the offset depends on which picture was chosen. A name containing "medium",
    // or no name at all, needs no shift, while another picture such as "skin_widget_large_tennis"
    // is moved by -75. Skins outside the set keep -55 whatever their picture is called.
    if (skinSetContains(mediumFirstSkinIDs, *skin)) {
        const auto& image = widgetStyleModel->widgetThemeBgImage;
        return !image || image->find("medium") != std::string::npos ? 0 : -75;
    }
    return -55;
}

UI::View ZuvoMediumWeek22001View::body(const UI::EnvironmentValues& environment) const {
    return weekViewBody(*this, environment, {329, 155});
}

UI::View ZuvoMediumWeek22001View::layout(const Render& render) const {
    std::vector<UI::View> layers;
    // The colour layers go in first so that they lie beneath the picture; decorated skins have
    // none.
    if (!render.decorated) layers = solidColorLayers(render.environment, widgetStyleModel);
    auto picture = listBackgroundImage(*widgetStyleModel);
    // From iOS 18 the picture is wrapped in its own view, because its look depends on the
    // rendering mode found in the environment. Both branches use the same offset.
    layers.push_back(render.environment.systemVersion.isAtLeast(18)
                         ? UI::Embed(WidgetRenderingModeView22001{picture, render.size, backgroundOffsetY()})
                         : filledBackgroundImage(picture, render.size, backgroundOffsetY()));

    std::vector<UI::View> cells;
    for (const auto& cell : render.strip) cells.push_back(dayCell(render, cell));
    // The strip takes the full widget width and not the content width, so at the design size it is
    // 30 points wider than the column that holds it.
    auto grid =
        UI::LazyVGrid({.columns = std::vector<UI::GridItem>(7, UI::GridItem::flexible(10)), .spacing = 10 * render.sW},
                      std::move(cells))
            .frame({.width = render.size.width});
    if (render.decorated) grid = grid.offset(0, -3);

    auto content =
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 12 * render.sH},
                   {UI::Link(selectedDayLink(kDayLinkPrefix, currentDay), header(render)), grid,
                    UI::VStack({.alignment = UI::HorizontalAlignment::center}, taskBlock(render)), UI::Spacer()})
            .offset(0, 12 * render.sH + (render.decorated ? 2 : 0))
            .frame({.width = render.contentWidth(), .height = render.size.height});
    layers.push_back(content);
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

// Decorated skins borrow the large week widget's header colours, so a change there also shows
// here. Otherwise the title uses the primary colour and the date the same colour at 48% opacity.
// Both icons open the same add-task link; the first scales with the device while the plus stays at
// 20.
UI::View ZuvoMediumWeek22001View::header(const Render& render) const {
    const auto& style = *widgetStyleModel;
    const UI::Color primary = UIColor(style.chPrimary);
    const double titleSize = headerTitleSize(style.fontSizeType);
    auto title = UI::Text(weekShowString)
                     .font(UI::Font::system(titleSize, UI::Weight::semibold))
                     .foregroundColor(render.decorated ? ZuvoLargeWeek23001View::headerTitleColor(style) : primary);
    auto date = UI::Text("(" + shownDayText(currentDay) + ")")
                    .font(UI::Font::system(titleSize - 2, UI::Weight::medium))
                    .foregroundColor(render.decorated ? ZuvoLargeWeek23001View::headerDateColor(style)
                                                      : primary.withAlpha(0.48));
    const double emptySide = deviceRelativeLength(18);
    auto empty = addTaskIcon("empty", primary.withAlpha(0.8), emptySide, 5);
    auto plus = addTaskIcon("newjiahao", primary, 20, 5);
    return weekHeaderRow(title, date, empty, plus, kAddTaskLink, render.accents());
}

UI::View ZuvoMediumWeek22001View::dayCell(const Render& render, const std::optional<ZVWeekWidgetModel>& cell) const {
    // A missing cell or one without a weekday letter draws nothing, and this check is what makes
    // the later dereferences of `cell` and `weekText` valid.
    if (!cell || !cell->weekText || cell->weekText->empty()) return UI::EmptyView();
    const auto& style = *widgetStyleModel;
    const bool galaxy = style.skinId == "Galaxy";
    const UI::Color primary = UIColor(style.chPrimary);
    const UI::Color mark = render.decorated ? UIColor(galaxy ? "#FFF0A4" : "031B38") : primary;
    // `isToday` marks the selected day in this view, which need not be the calendar day.
    const bool selected = cell->isToday;

    auto letter = UI::Text(*cell->weekText).font(UI::Font::system(12, UI::Weight::regular));
    UI::View initial;
    if (render.buttons()) {
        // On a decorated skin the selected letter sits on a square filled with `mark`, so it takes
        // a contrasting colour: black for "Galaxy", white for the others. The branch without
        // buttons draws no square and colours the letter with `mark` itself.
        UI::Color color = !selected          ? UI::Color(UIColor(style.chText))
                          : render.decorated ? UI::Color(UIColor(galaxy ? "#000000" : "#FFFFFF"))
                                             : primary;
        UI::View label = letter.frame({.width = 20, .height = 12}).foregroundColor(color).widgetAccentable(true);
        if (selected && render.decorated) {
            label = UI::ZStack(UI::Alignment::center, {UI::RoundedRectangle(10, UI::RoundedCornerStyle::continuous)
                                                           .fill(mark)
                                                           .frame({.width = 20, .height = 20})
                                                           .widgetAccentable(true),
                                                       label});
        }
        initial = weekDayButton(cell->weekTimeString, label);
    } else {
        initial = letter.foregroundColor(selected ? mark : UI::Color(UIColor(style.chText))).frame({.height = 5});
        // Plain initials are accent-tinted on iOS 16 in the decorated layout only.
        if (render.decorated && render.accents()) initial = initial.widgetAccentable(true);
    }

    // A day without tasks still gets a dot, filled with clear, so that its letter stays level with
    // the others.
    auto dot = UI::RoundedRectangle(2, UI::RoundedCornerStyle::continuous)
                   .fill(cell->isHasTask ? mark : UI::Color::clear())
                   .frame({.width = 4, .height = 4});
    if (render.decorated && render.accents()) dot = dot.widgetAccentable(true);
    return UI::ZStack(UI::Alignment::center,
                      {UI::VStack({.alignment = UI::HorizontalAlignment::center}, {initial, dot})});
}

std::vector<UI::View> ZuvoMediumWeek22001View::taskBlock(const Render& render) const {
    const auto& style = *widgetStyleModel;
    const auto& rows = render.day.rows;
    // An empty list has two meanings: all of the day's tasks are done and hidden, or there are
    // none. `allTasksDone` decides which text appears. The text sizes of 18, 16 and 14 match the
    // header's date.
    if (rows.empty()) {
        auto text = render.day.allTasksDone ? Platform::Localization::localizedString("WidgetComplect_TasksTitle")
                                            : noTaskTitleForSelectedDay();
        const double size = style.fontSizeType == 2 ? 18 : style.fontSizeType == 1 ? 16 : 14;
        auto empty = UI::Text(text)
                         .font(UI::Font::system(size, UI::Weight::regular))
                         .foregroundColor(UI::Color(UIColor(style.chText)).withAlpha(0.48));
        return {render.accents() ? empty.widgetAccentable(true) : empty, UI::Spacer()};
    }

    const double rowWidth = render.contentWidth();
    // The rows share one link to the selected day; tapping a row does not lead to that particular
    // task.
    const auto link = selectedDayLink(kDayLinkPrefix, currentDay);
    const double checkBox = deviceRelativeLength(16);
    const double fontSize = choiceRowFontSize(style);
    std::vector<UI::View> items;
    for (size_t i = 0; i < std::min(rows.size(), kMaximumRows); ++i) {
        auto cell = UI::Embed(QuilletTodayMedium2001Cell{.data = rows[i],
                                                         .scaleW = render.sW,
                                                         .iconWH = checkBox,
                                                         .temSize = render.size,
                                                         .widgetStyleModel = style,
                                                         .fontSize = fontSize})
                        .frame({.width = rowWidth, .height = render.rowHeight()});
        items.push_back(UI::Link(link, render.accents() ? cell.widgetAccentable(true) : cell));
    }
    auto grid = UI::LazyVGrid({.columns = {UI::GridItem::fixed(rowWidth)}, .spacing = 12 * render.sH}, std::move(items))
                    .offset(render.decorated ? -8 : -5, rowsOffsetY(render.environment, rows.size()))
                    .frame({.height = rowsHeight(rows.size())});
    return {grid, UI::Spacer()};
}

// The offset falls back to -55 when none is given. The 0.3 is the picture's opacity in the
// accented rendering mode.
UI::View WidgetRenderingModeView22001::body(const UI::EnvironmentValues& environment) const {
    return renderingModeBackgroundImage(environment, bgImage, geo, bgImageOffSet.value_or(-55), 0.3);
}

}  // namespace quillet
