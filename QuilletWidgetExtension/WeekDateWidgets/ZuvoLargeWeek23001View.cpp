/*
 * Builds the large week widget as a stack of background layers with one column on top: header,
 * seven-column day strip, then either task rows or a text for an empty day. The layout passes one
 * constant Render down to the header, day cells and rows, so they all share its size, scale
 * factors and data. Its decorated flag decides whether header and selection colours are fixed per
 * skin or come from the style model. The accents and buttons checks on the same Render decide
 * which pieces are marked accentable or wrapped in a day-selecting button.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr const char* kDayLinkPrefix = "quillet://godetail23001O";
constexpr const char* kAddTaskLink = "quillet://homeaddtask/23001";

UI::Color hex(const char* text) {
    return UIColor(text);
}

}  // namespace

// Takes 25 design points off the widget's width, scaled by sW. At the design width of 329, sW is 1
// and the content is 304 wide.
struct ZuvoLargeWeek23001View::Render : WeekViewRender {
    double contentWidth() const { return size.width - 25 * sW; }
};

// Skin ids are compared exactly, including case, and a style with no skin id ends at the last
// return like any id not named here.
UI::Color ZuvoLargeWeek23001View::headerTitleColor(const ZVWidgetStyleModel& style) {
    const auto skin = style.skinId.value_or("");
    if (skin == "caisehuaxian") return hex("#121212");
    if (skin == "yekongxingqiu" || skin == "merrychrismas" || skin == "Galaxy") return hex("#FFFFFF");
    if (skin == "jianyuebiji") return hex("#FF8E09");
    return hex("#031B38");
}

UI::Color ZuvoLargeWeek23001View::headerDateColor(const ZVWidgetStyleModel& style) {
    auto title = headerTitleColor(style);
    // A missing skin id compares unequal to the name, so it takes the faded branch without needing
    // value_or.
    return style.skinId == "jianyuebiji" ? title : title.withAlpha(0.48);
}

// Follows the same skin groups as headerTitleColor, and caisehuaxian is the one skin whose icon
// differs from its title. A skin added to one chain usually needs an entry in the other, or its
// icons fall back to dark blue.
UI::Color ZuvoLargeWeek23001View::addIconColor(const ZVWidgetStyleModel& style) {
    const auto skin = style.skinId.value_or("");
    if (skin == "caisehuaxian") return hex("#FF5368");
    if (skin == "jianyuebiji") return hex("#FF8E09");
    if (skin == "yekongxingqiu" || skin == "merrychrismas" || skin == "Galaxy") return hex("#FFFFFF");
    return hex("#031B38");
}

std::vector<std::optional<ZVWeekWidgetModel>> ZuvoLargeWeek23001View::makeWeekStrip() const {
    return buildWeekStrip(widgetModelArrModel, currentDay, true);
}

// Dereferences widgetStyleModel without a check, so the pointer must be set before the view is
// rendered.
WeekDayRows ZuvoLargeWeek23001View::makeDisplayTasks() const {
    return makeWeekDayRows(*widgetStyleModel, widgetModelArrModel, currentDay, kWidgetCode,
                           WeekAllDoneRule::documentOrSelectedDay);
}

UI::View ZuvoLargeWeek23001View::body(const UI::EnvironmentValues& environment) const {
    // The pair is the design size behind the scale factors: sW is width / 329 and sH is height /
    // 345. A 364 by 382 widget therefore gets about 1.106 and 1.107.
    return weekViewBody(*this, environment, {329, 345});
}

UI::View ZuvoLargeWeek23001View::layout(const Render& render) const {
    const auto& style = *widgetStyleModel;
    std::vector<UI::View> layers;
    // This assigns the whole vector, so it must stay ahead of the push_back calls, and its colours
    // end up beneath the picture.
    if (!render.decorated) layers = solidColorLayers(render.environment, widgetStyleModel);
    auto picture = listBackgroundImage(style);
    layers.push_back(render.environment.systemVersion.isAtLeast(18)
                         ? UI::Embed(WidgetRenderingModeView23001{picture, render.size})
                         : filledBackgroundImage(picture, render.size));

    std::vector<UI::View> cells;
    for (const auto& cell : render.strip) cells.push_back(dayCell(render, cell));
    // The whole header opens the selected day, and the add-task link that header passes on sits
    // inside this one.
    std::vector<UI::View> column = {
        UI::Link(selectedDayLink(kDayLinkPrefix, currentDay), header(render)),
        UI::LazyVGrid({.columns = std::vector<UI::GridItem>(7, UI::GridItem::flexible(10)), .spacing = 10 * render.sW},
                      std::move(cells))
            .frame({.width = render.size.width})};
    if (!render.day.rows.empty()) {
        // A single fixed column turns the grid into a plain list. The shift of -5 is not scaled,
        // unlike the vertical one.
        column.push_back(
            UI::LazyVGrid({.columns = {UI::GridItem::fixed(render.contentWidth())}, .spacing = 19 * render.sH},
                          rows(render))
                .offset(-5, -2 * render.sH));
    } else {
        auto text = render.day.allTasksDone ? Platform::Localization::localizedString("WidgetComplect_TasksTitle")
                                            : noTaskTitleForSelectedDay();
        auto empty = UI::Text(text)
                         .font(UI::Font::system(16, UI::Weight::regular))
                         .foregroundColor(UI::Color(UIColor(style.chText)).withAlpha(0.48));
        column.push_back(render.accents() ? empty.widgetAccentable(true) : empty);
    }
    // Takes up the height left over in the full-height frame below, which keeps the header at the
    // top when there are few rows.
    column.push_back(UI::Spacer());

    layers.push_back(
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 12 * render.sH}, std::move(column))
            .offset(0, 15 * render.sH)
            .frame({.width = render.contentWidth(), .height = render.size.height}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

// Decorated skins use the static colour functions; otherwise the three colours are chPrimary at
// full, 48% and 80% opacity.
UI::View ZuvoLargeWeek23001View::header(const Render& render) const {
    const auto& style = *widgetStyleModel;
    const UI::Color primary = UIColor(style.chPrimary);
    const auto titleColor = render.decorated ? headerTitleColor(style) : primary;
    const auto dateColor = render.decorated ? headerDateColor(style) : primary.withAlpha(0.48);
    const auto iconColor = render.decorated ? addIconColor(style) : primary.withAlpha(0.8);

    auto title = UI::Text(weekShowString).font(UI::Font::system(16, UI::Weight::semibold)).foregroundColor(titleColor);
    auto date = UI::Text("(" + shownDayText(currentDay) + ")")
                    .font(UI::Font::system(14, UI::Weight::medium))
                    .foregroundColor(dateColor);
    auto empty = addTaskIcon("empty", iconColor, 20, 5);
    auto plus = addTaskIcon("newjiahao", iconColor, 20, 2);
    return weekHeaderRow(title, date, empty, plus, kAddTaskLink, render.accents());
}

UI::View ZuvoLargeWeek23001View::dayCell(const Render& render, const std::optional<ZVWeekWidgetModel>& cell) const {
    // Leaving here for an absent or incomplete cell is what makes the later dereferences of
    // weekText and weekDayText valid.
    if (!cell || !cell->weekText || cell->weekText->empty() || !cell->weekDayText) return UI::EmptyView();
    const auto& style = *widgetStyleModel;
    const bool galaxy = render.decorated && style.skinId == "Galaxy";
    const UI::Color primary = UIColor(style.chPrimary);
    const UI::Color text = UIColor(style.chText);
    // Serves as both the selected letter's colour and the fill behind its number, so the number
    // needs a contrasting colour: black on Galaxy's pale yellow, white otherwise.
    const UI::Color selectedFill = render.decorated ? hex(galaxy ? "#FFF0A4" : "#031B38") : primary;

    const bool selected = cell->isToday;
    auto letter = UI::Text(*cell->weekText)
                      .font(UI::Font::system(12, UI::Weight::regular))
                      .foregroundColor(selected ? selectedFill : text)
                      .frame({.height = 5});
    auto number =
        UI::Text(*cell->weekDayText)
            .font(UI::Font::system(13, UI::Weight::regular))
            .foregroundColor(selected ? (galaxy ? hex("#000000") : UI::Color::white()) : text.withAlpha(0.38));
    // Letter and number become separate buttons carrying the same day, so either one selects it.
    // The number must be wrapped before it goes into the stack below.
    if (render.buttons()) {
        letter = weekDayButton(cell->weekTimeString, letter.widgetAccentable(true));
        number = weekDayButton(cell->weekTimeString, number.widgetAccentable(true));
    }
    auto day = centeredDateButtonStack(selected ? selectedFill : UI::Color::clear(), number);
    // The selected day never shows a mark. Unmarked days still get a clear 4 by 4 shape, so every
    // cell keeps the same height.
    const bool marked = cell->isHasTask && !selected;
    auto mark = UI::RoundedRectangle(2, UI::RoundedCornerStyle::continuous)
                    .fill(marked ? primary : UI::Color::clear())
                    .frame({.width = 4, .height = 4})
                    .offset(0, -5 * render.sH);
    if (marked && !render.decorated && render.accents()) mark = mark.widgetAccentable(true);
    return UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 10 * render.sH}, {letter, day, mark});
}

// Every row links to the selected day, not to its own task. At design size seven rows take 7 * 15
// + 6 * 19 = 219 points in height.
std::vector<UI::View> ZuvoLargeWeek23001View::rows(const Render& render) const {
    const double checkBox = deviceRelativeLength(16);
    const double fontSize = choiceRowFontSize(*widgetStyleModel);
    const auto link = selectedDayLink(kDayLinkPrefix, currentDay);
    std::vector<UI::View> views;
    // Tasks beyond the limit are dropped without any hint in the widget: nine tasks draw seven
    // rows.
    const size_t count = std::min(render.day.rows.size(), kMaximumRows);
    for (size_t i = 0; i < count; ++i) {
        auto cell = UI::Embed(ZuvoLargeToday2001Cell{.data = render.day.rows[i],
                                                     .scaleW = render.sW,
                                                     .iconWH = checkBox,
                                                     .temSize = render.size,
                                                     .widgetStyleModel = *widgetStyleModel,
                                                     .fontSize = fontSize})
                        .frame({.width = render.contentWidth(), .height = 15 * render.sW});
        views.push_back(UI::Link(link, render.accents() ? cell.widgetAccentable(true) : cell));
    }
    return views;
}

UI::View WidgetRenderingModeView23001::body(const UI::EnvironmentValues& environment) const {
    return renderingModeBackgroundImage(environment, bgImage, geo, 0, 1);
}

}  // namespace quillet
