/*
 * Draws the medium month widget: a month grid on the left and the selected day's tasks on the
 * right, over a solid layer and a background picture. body loads the month state once and hands it
 * through skinLayout to both halves, so the header, grid, rows and links agree on the selected
 * day. Many lengths are scaled from a 329 by 155 layout, while others come from
 * deviceRelativeLength. The time of the last reload is kept at file level and shared by all
 * renders in the process.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonth32001View.h"

#include <atomic>
#include <limits>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthViewBackgrounds.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;
namespace AppIntents = Platform::AppIntents;

namespace {

// Minus infinity lies before every real time, so the first reload can't be taken for a recent one.
// The value sits outside the view because view values are rebuilt for each render, and it is
// atomic so that overlapping renders can use it without a data race.
std::atomic<double> lastReloadDate32001{-std::numeric_limits<double>::infinity()};

// The struct is constant but points at the time above, which gives the shared reload code this
// widget's own reload time to work with.
const MonthViewKind kMediumMonth{.widgetCode = "32001",
                                 .refreshLine = "=======中试图走几遍数据",
                                 .lastReload = &lastReloadDate32001,
                                 .titlesSelectedDay = true};

// Accentable views form their own tint group when the system draws widgets in accent colours. The
// modifier needs system version 16, so older systems get the view unchanged.
UI::View accentMarked(const UI::EnvironmentValues& environment, const UI::View& view) {
    return environment.systemVersion.isAtLeast(16) ? view.widgetAccentable(true) : view;
}

// Type 1 gives 16 and type 2 gives 18; every other value, including 0 or an unknown one, gives 14.
double emptyTextSize(int64_t fontSizeType) {
    if (fontSizeType == 1) return 16;
    if (fontSizeType == 2) return 18;
    return 14;
}

}  // namespace

AppIntents::Parameters ZuvoMediumMonth32001View::MediumMonthIntent::parameters() const {
    // Without a date the parameter is left out altogether instead of being sent as an empty text.
    if (!monthDateString) return {};
    return {{kMonthDateString, *monthDateString}};
}

std::vector<AppIntents::ParameterDescription> ZuvoMediumMonth32001View::MediumMonthIntent::parameterDescriptions()
    const {
    // The name must be the same key that parameters() writes, or the value couldn't be matched to
    // its description.
    return {{.name = kMonthDateString, .title = kMonthDateString, .type = AppIntents::ParameterType::string}};
}

AppIntents::IntentResult ZuvoMediumMonth32001View::MediumMonthIntent::perform() {
    // Only logs the date, with a missing one logged as empty text; no stored state is changed.
    Platform::Console::log("===========" + monthDateString.value_or(""));
    return {};
}

MonthViewState ZuvoMediumMonth32001View::reloadState() const {
    // The style is dereferenced without a check, so widgetStyleModel must be set. The reloaded
    // state is returned and the state member, used as the starting point, is left alone.
    return reloadMonthViewState(kMediumMonth, *widgetStyleModel, widgetModelArrModel, state);
}

// Picks the offset handed to the background picture from the skin and the picture's name. No skin,
// or one outside the special cases, gives -85. Galaxy is tested before the set, so it gets 0
// whether or not the set contains it.
double ZuvoMediumMonth32001View::backgroundImageOffset() const {
    const auto& style = *widgetStyleModel;
    if (!style.skinId) return -85;
    if (*style.skinId == "Galaxy") return 0;
    if (skinSetContains(mediumFirstSkinIDs, *style.skinId)) {
        const auto& image = style.widgetThemeBgImage;
        // The condition before the question mark is taken as a whole: no picture, or a name
        // containing "medium", gives 0. For a skin in the set, "sea_medium" gives 0 and
        // "sea_large" gives -75.
        return !image || image->find("medium") != std::string::npos ? 0 : -75;
    }
    return -85;
}

UI::View ZuvoMediumMonth32001View::body(const UI::EnvironmentValues& environment) const {
    // The reader holds the embedded view value, shared; the state is loaded once for this render.
    auto view = UI::shared(*this);
    auto loaded = std::make_shared<const MonthViewState>(reloadState());
    // The reader can run this closure after body has returned, so it holds shared pointers and a
    // copy of the environment, not this or references to locals.
    return UI::ZStack(UI::Alignment::center, {UI::GeometryReader([view, loaded, environment](const auto& geometry) {
                          return view->skinLayout(environment, *loaded, geometry.size);
                      })});
}

UI::View ZuvoMediumMonth32001View::skinLayout(const UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                              UI::Size geometry) const {
    const double W = geometry.width, H = geometry.height;
    // Scale factors against the 329 by 155 layout: at exactly that size both are 1, and a width of
    // 658 makes w 2.
    const double w = W / 329, h = H / 155;
    // Layers are stacked in the order they are added, so the solid colour has to go in first, then
    // the picture, then the content.
    std::vector<UI::View> layers;
    if (auto solid = monthSolidLayer(widgetStyleModel, environment)) layers.push_back(*solid);
    auto picture = listBackgroundImage(*widgetStyleModel);
    // Both branches get the same picture, size and offset; from version 18 on a separate view type
    // draws them, so a change to the picture must be made for both.
    if (environment.systemVersion.isAtLeast(18)) {
        layers.push_back(UI::Embed(WidgetRenderingModeView32001{picture, geometry, backgroundImageOffset()}));
    } else {
        layers.push_back(monthBackgroundPicture(picture, geometry, backgroundImageOffset(), false));
    }
    // The frame is 25w narrower and 20h lower than the widget, which is 304 by 135 at the 329 by
    // 155 size. The offset moves only the drawing and doesn't change the size the frame works
    // with.
    layers.push_back(
        UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = deviceRelativeLength(10)},
                   {UI::Link(widgetDetailURL(loaded.currentDay, "32001"), monthColumn(environment, loaded, geometry)),
                    UI::Spacer(w),
                    UI::VStack({.alignment = UI::HorizontalAlignment::center},
                               selectedDayRows(environment, loaded, geometry))})
            .offset(16, -2)
            .frame({.width = W - 15 * w - 10 * w, .height = H - 10 * h - 10 * h}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

UI::View ZuvoMediumMonth32001View::monthColumn(const UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                               UI::Size geometry) const {
    const double w = geometry.width / 329;
    std::vector<UI::View> column = {UI::HStack({.alignment = UI::VerticalAlignment::center},
                                               {selectedDayHeader(environment, loaded), UI::Spacer()})};
    // With no dates the grid is left out, weekday names included, and the column shows the header
    // alone.
    if (!loaded.dateLists.empty()) {
        // Seven columns, one for each weekday. Cells are placed purely by their order, so
        // dateLists must start at the first column's weekday for the dates to stand under the
        // right names.
        std::vector<UI::GridItem> columns(7, UI::GridItem::flexible(10, -1, 10));
        column.push_back(
            UI::LazyVGrid({.columns = std::move(columns), .alignment = UI::HorizontalAlignment::center, .spacing = 5},
                          monthGridCells(loaded)));
    }
    return UI::VStack({.alignment = UI::HorizontalAlignment::center}, std::move(column))
        .frame({.width = 120 * w})
        .offset(-deviceRelativeLength(8), 0);
}

UI::View ZuvoMediumMonth32001View::selectedDayHeader(const UI::EnvironmentValues& environment,
                                                     const MonthViewState& loaded) const {
    // The grid's month and day of the selected day, in the app language's words and digits.
    auto day = WidgetManager::removeYear(loaded.currentDay, ShownCalendar::monthGrid).value_or(loaded.currentDay);
    // If removeYear gives nothing, the full date text is shown instead. With "Mon" and "May 5" the
    // header reads "Mon(May 5)".
    auto text = UI::Text(loaded.weekShowString + "(" + day + ")")
                    .font(UI::Font::system(12, UI::Weight::medium))
                    .foregroundColor(UIColor(widgetStyleModel->chText).withAlpha(0.48))
                    .offset(-deviceRelativeLength(3), 0);
    return accentMarked(environment, text);
}

std::vector<UI::View> ZuvoMediumMonth32001View::monthGridCells(const MonthViewState& loaded) const {
    std::vector<UI::View> cells;
    for (const auto& weekday : loaded.weekList) {
        // An unset weekday takes no cell at all, so the cells after it move up one place; seven
        // set names fill exactly the first row.
        if (weekday) cells.push_back(UI::Embed(WeekView{*weekday, widgetStyleModel}));
    }
    for (const auto& day : loaded.dateLists) cells.push_back(UI::Embed(DateView{day, widgetStyleModel}));
    return cells;
}

std::vector<UI::View> ZuvoMediumMonth32001View::selectedDayRows(const UI::EnvironmentValues& environment,
                                                                const MonthViewState& loaded, UI::Size geometry) const {
    const double w = geometry.width / 329, h = geometry.height / 155;
    // Both outcomes end in a spacer, which takes up the remaining height and keeps the text or the
    // rows at the top.
    if (loaded.todayLists.empty()) {
        return {
            UI::HStack({.alignment = UI::VerticalAlignment::center}, {emptyDayText(environment, loaded), UI::Spacer()})
                .offset(0, 10 * h),
            UI::Spacer()};
    }
    // Half the content width plus 8, so 160 at a width of 329. selectedDayRow computes the same
    // width for its cell, and the two must be changed together or the rows won't fit their column.
    const double rowWidth = (geometry.width - 15 * w - 10 * w) * 0.5 + 8;
    std::vector<UI::View> rows;
    // Tasks beyond kMaximumRows are dropped without a sign in the widget. The bound also keeps
    // each index valid, as selectedDayRow doesn't check it.
    const size_t count = std::min(loaded.todayLists.size(), kMaximumRows);
    for (size_t i = 0; i < count; ++i) rows.push_back(selectedDayRow(environment, loaded, i, geometry));
    return {UI::LazyVGrid({.columns = {UI::GridItem::fixed(rowWidth)},
                           .alignment = UI::HorizontalAlignment::center,
                           .spacing = 10 * h},
                          std::move(rows))
                .offset(-12 * w, 10 * h),
            UI::Spacer()};
}

UI::View ZuvoMediumMonth32001View::selectedDayRow(const UI::EnvironmentValues& environment,
                                                  const MonthViewState& loaded, size_t index, UI::Size geometry) const {
    const double w = geometry.width / 329, h = geometry.height / 155;
    const double rowWidth = (geometry.width - 15 * w - 10 * w) * 0.5 + 8;
    // The cell gets the whole widget size and the width scale besides its task, while its own
    // frame is fixed to the column's width and a height of 15h.
    auto cell = UI::Embed(QuilletTodayMedium2001Cell{.data = loaded.todayLists[index],
                                                     .scaleW = w,
                                                     .iconWH = deviceRelativeLength(16),
                                                     .temSize = geometry,
                                                     .widgetStyleModel = *widgetStyleModel,
                                                     .fontSize = choiceRowFontSize(*widgetStyleModel)})
                    .frame({.width = rowWidth, .height = 15 * h});
    // Each row is its own link, apart from the month column's; it carries the same selected day
    // but passes the code 22001 where the month column passes 32001.
    return UI::Link(widgetDetailURL(loaded.currentDay, "22001"), accentMarked(environment, cell));
}

UI::View ZuvoMediumMonth32001View::emptyDayText(const UI::EnvironmentValues& environment,
                                                const MonthViewState& loaded) const {
    // An empty list alone can't tell a day whose tasks are all done from one that had none, so the
    // app group's flag decides: true shows the completed text, false the state's no-task text.
    const bool allDone = appGroupDefaults().boolean("isAllTasksCompete32001");
    auto text =
        UI::Text(allDone ? Platform::Localization::localizedString("WidgetComplect_TasksTitle") : loaded.showNoTaskText)
            .font(UI::Font::system(emptyTextSize(widgetStyleModel->fontSizeType), UI::Weight::regular))
            .foregroundColor(UIColor(widgetStyleModel->chText).withAlpha(0.48));
    return accentMarked(environment, text);
}

}  // namespace quillet
