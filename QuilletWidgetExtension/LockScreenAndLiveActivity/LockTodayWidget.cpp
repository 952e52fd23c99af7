/*
 * Picks up to three of today's tasks and lays them out as rows on the rectangular lock-screen
 * widget. The entry view reads today's list at render time and hands it to the list view, which
 * sorts the rows into due and finished, joins the two groups and cuts the result. A flag in the
 * extension's own settings, shared between renders, decides whether an empty day shows example
 * rows or a text. The layout scales with the offered size.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTodayWidget.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletWidgetExtension/ExtensionStandardDefaults.h"
#include "QuilletWidgetExtension/TaskRowCells/LockNewTodayCell.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

constexpr const char* kFirstDataKey = "lock001";
// Limits each group while collecting and the joined list at the end.
constexpr size_t kMaxRows = 3;

}  // namespace

std::vector<ZVWidgetModel> LockTodayView::makeDisplayTasks() const {
    // Today's rows, open ones first; only the first ones are kept.
    struct TodayRows {
        std::pair<int64_t, int64_t> today;
        // Either group may have to fill the widget alone, so each keeps up to three rows; at most
        // six are held however long the list is.
        TaskRowPrefix due{.limit = kMaxRows}, finished{.limit = kMaxRows};
        void add(const ZVWidgetModel& row) {
            auto kind = dayRowKind(row, today);
            if (kind != DayRowKind::none) (kind == DayRowKind::due ? due : finished).add(row);
        }
    };
    auto today = widgetModelArrModel.collect(
        TodayRows{.today = WidgetManager::dayRange(Platform::Environment::current().now())});
    auto rows = std::move(today.due.rows);
    // Appending keeps due rows ahead of finished ones, which the final cut relies on.
    rows.insert(rows.end(), today.finished.rows.begin(), today.finished.rows.end());
    auto defaults = extensionStandardDefaults();
    if (!rows.empty()) {
        // Written once: a render happens many times a day.
        if (!defaults->boolean(kFirstDataKey)) defaults->set(kFirstDataKey, true);
    } else if (!defaults->boolean(kFirstDataKey)) {
        // Filled in only after the check for real rows: example rows put in earlier would count as
        // found and set the flag.
        rows = sampleListRows();
    }
    // With 2 due and 3 finished rows, 5 are cut to 3: both due ones and the first finished one.
    if (rows.size() > kMaxRows) rows.resize(kMaxRows);
    return rows;
}

UI::View LockTodayView::body(const UI::EnvironmentValues&) const {
    // The rows are chosen once per render; the reader keeps only them.
    return UI::GeometryReader([rows = makeDisplayTasks()](const UI::GeometryProxy& geometry) {
        const double w = geometry.size.width, h = geometry.size.height;
        // At 157 x 72 both units are 1; at 314 x 144 both are 2.
        const double u = w / 157, v = h / 72;
        UI::View content;
        if (rows.empty()) {
            content = UI::Text(Platform::Localization::localizedString("WidgetLockTaskNone"))
                          .font(UI::Font::system(15, UI::Weight::medium))
                          .foregroundColor(UI::Color::white());
        } else {
            std::vector<UI::View> cells;
            for (const auto& row : rows) {
                // The row height and icon follow the width unit, so a row keeps its proportions
                // when only the widget's height changes.
                cells.push_back(
                    UI::Embed(LockNewTodayCell{.data = row, .scaleW = u, .iconWH = 18 * u, .temSize = {w, h}})
                        .frame({.width = w - 10 * u, .height = 20 * u}));
            }
            // The column is as wide as a cell, and the 10 * u taken off equals the leading and
            // trailing padding: 147 + 5 + 5 = 157 at the base size.
            content = UI::LazyVGrid({.columns = {UI::GridItem::fixed(w - 10 * u)},
                                     .alignment = UI::HorizontalAlignment::center,
                                     .spacing = 2 * u},
                                    std::move(cells));
        }
        content = content.padding(UI::EdgeInsets{.top = 5 * v, .leading = 5 * u, .bottom = 5 * v, .trailing = 5 * u})
                      .frame({.width = w, .height = h});
        return UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 5 * v}, {content})
            .frame({.width = w, .height = h});
    });
}

UI::View LockTodayEntryView::body(const UI::EnvironmentValues&) const {
    // The entry only triggers the render; the rows come from the list read here.
    return UI::VStack({.alignment = UI::HorizontalAlignment::center},
                      {UI::Embed(LockTodayView{WidgetManager::todayTaskArrModel()})});
}

WidgetKit::WidgetConfiguration LockTodayWidget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(LockTodayProvider{}, [](const LockTodayEntry& entry) {
        return lockScreenWidgetContent(UI::Embed(LockTodayEntryView{entry}));
    });
    return lockScreenWidgetConfiguration(kind, WidgetKit::WidgetFamily::accessoryRectangular, "WidgetAdding_SmallTitle",
                                         "WidgetLockTaskDetail", std::move(provider));
}

}  // namespace quillet
