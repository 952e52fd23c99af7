/*
 * Draws the large month widget from one state that is loaded once per render and passed down. The
 * body loads it, then a geometry reader hands the real size to the layout, which stacks the solid
 * colour, the picture and the content from back to front. Lengths multiplied by w or h are
 * measured on a 329 x 345 design, where both factors are 1; the others stay the same at every
 * size. Header, grid and task rows read the same loaded state, so they agree on the selected day.
 * The style model is dereferenced without a check and must be set before rendering.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33001View.h"

#include <atomic>
#include <limits>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthViewBackgrounds.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Minus infinity makes the time since the last reload infinite until a first one is recorded. The
// value outlives each view, and being atomic it can be read and written from several threads
// without a data race.
std::atomic<double> lastReloadDate33001{-std::numeric_limits<double>::infinity()};

// Points at the time above, so all views of this kind in the process share one record of the last
// reload.
const MonthViewKind kLargeMonth{
    .widgetCode = "33001", .refreshLine = "=======走几遍33001数据", .lastReload = &lastReloadDate33001};

// Below system version 16 the view comes back unchanged. From 16 on it joins the accent group,
// which the system tints apart from the rest in accented rendering.
UI::View accentMarked(const UI::EnvironmentValues& environment, const UI::View& view) {
    return environment.systemVersion.isAtLeast(16) ? view.widgetAccentable(true) : view;
}

}  // namespace

// The member state is just the starting point: the method is const and returns a new value, so the
// drawing methods must be given that result and not read the member.
MonthViewState ZuvoLargeMonth33001View::reloadState() const {
    return reloadMonthViewState(kLargeMonth, *widgetStyleModel, widgetModelArrModel, state);
}

// A cover is looked up only when the style has both a theme picture and a skin id. A failed lookup
// takes the same way out as a missing one, so the caller gets an image to draw in each case.
UI::Image ZuvoLargeMonth33001View::backgroundImage() const {
    const auto& style = *widgetStyleModel;
    if (style.widgetThemeBgImage && style.skinId) {
        if (auto image = ZVThemeDownloaderWidget::ensureCoverImage(*style.widgetThemeBgImage, *style.skinId)) {
            return *image;
        }
    }
    return UI::Assets::image("empty").value_or(UI::Image());
}

UI::View ZuvoLargeMonth33001View::body(const UI::EnvironmentValues& environment) const {
    // The reader holds the embedded view value, shared; the state is loaded once for this render.
    auto view = UI::shared(*this);
    // Loading outside the closure matters because the reader may call it again for another size,
    // and a second load would write the app group values again. Shared ownership keeps the view
    // and the state alive for as long as the closure exists, even after body has returned.
    auto loaded = std::make_shared<const MonthViewState>(reloadState());
    return UI::ZStack(UI::Alignment::center, {UI::GeometryReader([view, loaded, environment](const auto& geometry) {
                          return view->layout(environment, *loaded, geometry.size);
                      })});
}

UI::View ZuvoLargeMonth33001View::layout(const UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                         UI::Size geometry) const {
    const double W = geometry.width, H = geometry.height;
    const double w = W / 329, h = H / 345;
    std::vector<UI::View> layers;
    // Pushed first so that it lies behind the picture. No layer is added when the helper returns
    // none.
    if (auto solid = monthSolidLayer(widgetStyleModel, environment)) layers.push_back(*solid);
    // From version 18 the picture is wrapped in a view of its own that adapts it to the rendering
    // mode, for example by fading it in accented rendering. Older versions get the picture
    // directly.
    if (environment.systemVersion.isAtLeast(18)) {
        layers.push_back(UI::Embed(WidgetRenderingModeView33001{backgroundImage(), geometry}));
    } else {
        layers.push_back(monthBackgroundPicture(backgroundImage(), geometry, std::nullopt, false));
    }
    auto dayList = selectedDayList(environment, loaded, geometry);
    // Takes up the height left over, so that one or two rows stay at the top of the list area
    // instead of being centred in it.
    dayList.push_back(UI::Spacer());
    // The margins scale with the widget: 329 x 345 leaves 304 x 315 for the content, and 658 x 690
    // leaves 608 x 630. The divider's offset stays 10 at every size, while the list's offset grows
    // with the height.
    layers.push_back(
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 10},
                   {monthTopRow(environment, loaded, geometry), UI::Divider().offset(0, 10),
                    UI::VStack({.alignment = UI::HorizontalAlignment::center}, std::move(dayList)).offset(0, 10 * h)})
            .frame({.width = W - 25 * w, .height = H - 30 * h}));
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

UI::View ZuvoLargeMonth33001View::monthTopRow(const UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                              UI::Size geometry) const {
    const double w = geometry.width / 329, h = geometry.height / 345;
    std::vector<UI::View> row = {selectedDayHeader(environment, loaded, geometry)};
    // Without grid cells the header stands alone in the row.
    if (loaded.gridCellCount() >= 1) {
        std::vector<UI::View> cells;
        // Weekday letters and days flow through the same seven columns, so each day stands under
        // its weekday only if the letters fill the first row. Seven letters and the 35 days shown
        // for March 2026 give 42 cells, or six rows. Empty weekday entries are skipped and leave
        // no gap.
        for (const auto& weekday : loaded.weekList) {
            if (weekday) cells.push_back(UI::Embed(WeekView33001{*weekday, widgetStyleModel}));
        }
        for (const auto& day : loaded.dateLists) cells.push_back(UI::Embed(DateView33001{day, widgetStyleModel}));
        std::vector<UI::GridItem> columns(7, UI::GridItem::flexible(10, -1, 15 * w));
        row.push_back(
            UI::LazyVGrid(
                {.columns = std::move(columns), .alignment = UI::HorizontalAlignment::center, .spacing = 10 * h},
                std::move(cells))
                .offset(10, 5));
    }
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 30 * w}, std::move(row));
}

UI::View ZuvoLargeMonth33001View::selectedDayHeader(const UI::EnvironmentValues& environment,
                                                    const MonthViewState& loaded, UI::Size geometry) const {
    const double w = geometry.width / 329, h = geometry.height / 345;
    const UI::Color color = UIColor(widgetStyleModel->chText).withAlpha(0.92);
    auto text = [&](const std::string& content, double size, UI::Weight weight) {
        return UI::Text(content).font(UI::Font::system(size, weight)).foregroundColor(color);
    };
    // The month label names this month; the day and weekday follow the selected day. They name the grid's
    // (Gregorian) month and day in the app language's words and digits, so that they agree with the grid beside
    // them in every language.
    const bool yearFirst = appGroupDefaults().integer("currentDateFormat") == 0;
    const auto grid = ShownCalendar::monthGrid;
    // This label is taken from the clock, not from the selection: with 18 April selected on 15
    // March 2026 the header reads "03-2026" above "18". An unset date format counts as 0 and puts
    // the year first, while 1 and 2 put the month first.
    auto month = text(todayString(yearFirst ? "yyyy-MM" : "MM-yyyy", grid), 17, UI::Weight::medium);
    auto day = text(reformatDateString(loaded.currentDay, "dd", grid), 54, UI::Weight::medium).offset(0, 12);
    auto weekday = text(reformatDateString(loaded.currentDay, "EEE", grid), 14, UI::Weight::regular).offset(0, 14);
    return UI::VStack(
               {.alignment = UI::HorizontalAlignment::center, .spacing = 7 * h},
               {accentMarked(environment, month), accentMarked(environment, day), accentMarked(environment, weekday)})
        .frame({.width = 88 * w, .height = 100 * h});
}

std::vector<UI::View> ZuvoLargeMonth33001View::selectedDayList(const UI::EnvironmentValues& environment,
                                                               const MonthViewState& loaded, UI::Size geometry) const {
    const double w = geometry.width / 329, h = geometry.height / 345;
    if (loaded.todayLists.empty()) {
        // The flag is written by reloadState, which body has already called by now. Read before
        // that, it would describe the previous render.
        const bool allDone = appGroupDefaults().boolean("isAllTasksCompete33001");
        auto text = UI::Text(allDone ? Platform::Localization::localizedString("WidgetComplect_TasksTitle")
                                     : loaded.showNoTaskText)
                        .font(UI::Font::system(16, UI::Weight::regular))
                        .foregroundColor(UIColor(widgetStyleModel->chText).withAlpha(0.48));
        return {accentMarked(environment, text), UI::Spacer()};
    }
    std::vector<UI::View> rows;
    // Ten tasks give four rows and three give three. The list is not empty here, so there is at
    // least one.
    const size_t count = std::min(loaded.todayLists.size(), kMaximumRows);
    for (size_t i = 0; i < count; ++i) rows.push_back(selectedDayRow(environment, loaded, i, geometry));
    // A single fixed column as wide as the content, 304 at a width of 329, turns the grid into a
    // plain list.
    return {UI::LazyVGrid({.columns = {UI::GridItem::fixed(geometry.width - 25 * w)},
                           .alignment = UI::HorizontalAlignment::center,
                           .spacing = 18 * h},
                          std::move(rows))
                .offset(-4, 18)};
}

// The index must be below the size of todayLists, as it is not checked here; the loop in
// selectedDayList keeps to that.
UI::View ZuvoLargeMonth33001View::selectedDayRow(const UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                                 size_t index, UI::Size geometry) const {
    const double w = geometry.width / 329, h = geometry.height / 345;
    auto cell = UI::Embed(ZuvoLargeToday2001Cell{.data = loaded.todayLists[index],
                                                 .scaleW = w,
                                                 .iconWH = deviceRelativeLength(16),
                                                 .temSize = geometry,
                                                 .widgetStyleModel = *widgetStyleModel,
                                                 .fontSize = choiceRowFontSize(*widgetStyleModel)})
                    .frame({.width = geometry.width - 25 * w, .height = 20 * h});
    return UI::Link(widgetDetailURL(loaded.currentDay, "32001"), accentMarked(environment, cell));
}

}  // namespace quillet
