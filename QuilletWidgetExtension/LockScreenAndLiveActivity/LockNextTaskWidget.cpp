/*
 * Picks the next open task and draws it as a single row under a day label, or draws a short text
 * when there is none. The widget's entry view asks the data layer for the upcoming tasks when it
 * is drawn and gives them to the inner view, which chooses a row before the geometry reader lays
 * it out. Both steps take the time from the environment's clock, so a changed clock changes the
 * choice as well as the label.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockNextTaskWidget.h"

#include <cmath>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletWidgetExtension/TaskRowCells/LockTodayCell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

// The present second, halves rounded up: the next task is due after it.
int64_t presentSecond() {
    // llround rounds halves away from zero, which is upwards for times after 1970: 1773568800.5
    // becomes 1773568801, so a row due at 1773568801 already counts as past.
    return static_cast<int64_t>(std::llround(Platform::Environment::current().now().timeIntervalSince1970));
}

// Shared by the empty text and the task row so that both sit in the same place. For 170 x 76 the
// frame is 160 x 61; the content is shifted by (5, 5) before it is framed.
UI::View framedLikeTheWidget(const UI::View& content, double w, double h) {
    return content.offset(5, 5).frame({.width = w - 10, .height = h - 15});
}

}  // namespace

std::optional<LockNextTask> LockNextTaskView::nextTaskAndDayLabel() const {
    const auto present = Platform::Environment::current().now();
    // Tomorrow begins at the next local midnight, however long today is.
    const int64_t tomorrowStart = WidgetManager::nextMidnightDate(present).seconds();
    const auto now = presentSecond();
    // Points into this view's own list, which does not change during the loop; the row is copied
    // into the result before the method returns.
    const ZVWidgetModel* next = nullptr;
    for (const auto& row : widgetModelArrModel.widgetModelArr) {
        if (row.isFinish || row.triggerTime <= now) continue;
        // The strict comparison keeps the earlier row of the list when two trigger times are
        // equal; with "<=" the last one would win. The list therefore needs no sorting beforehand.
        if (!next || row.triggerTime < next->triggerTime) next = &row;
    }
    if (!next) return std::nullopt;
    // Midnight itself belongs to the next day: a row due at tomorrowStart - 1 is labelled today, a
    // row due at tomorrowStart is not.
    auto label = next->triggerTime < tomorrowStart ? "Home_Today" : "Home_Future";
    return LockNextTask{Platform::Localization::localizedString(label), *next};
}

// The choice is made once, when the body is built, and captured by value, so the layout closure
// does not refer back to this view and may run later.
UI::View LockNextTaskView::body(const UI::EnvironmentValues&) const {
    // The reader keeps only the chosen row.
    return UI::GeometryReader([next = nextTaskAndDayLabel()](const UI::GeometryProxy& geometry) {
        const double w = geometry.size.width, h = geometry.size.height;
        if (!next) {
            auto none = UI::Text(Platform::Localization::localizedString("WidgetLockTaskNone"))
                            .font(UI::Font::system(15, UI::Weight::medium))
                            .foregroundColor(UI::Color::white())
                            .padding(UI::Edges::leading, 5);
            return framedLikeTheWidget(none, w, h);
        }
        auto header = UI::HStack({.alignment = UI::VerticalAlignment::center},
                                 {UI::Text(next->dayLabel)
                                      .font(UI::Font::system(13, UI::Weight::medium))
                                      .foregroundColor(UI::Color::white())
                                      .padding(UI::Edges::leading, 5),
                                  UI::Spacer(),
                                  UI::ImageView(UI::Image())
                                      .resizable()
                                      .scaledToFill()
                                      .frame({.width = 20, .height = 20})
                                      .padding(UI::Edges::trailing, 5)});
        // The cell is scaled against a width of 155, so a width of 170 gives a factor of about
        // 1.1, while the check box stays at 15 points. The row is wider than its w - 10 grid
        // column by deviceRelativeLength(20) and shifted right by deviceRelativeLength(10).
        auto row = UI::Embed(LockTodayCell{.data = next->task, .scaleW = w / 155, .iconWH = 15, .temSize = {w, h}})
                       .frame({.width = (w - 10) + deviceRelativeLength(20), .height = 15})
                       .offset(deviceRelativeLength(10), 0);
        auto list = UI::LazyVGrid(
            {.columns = {UI::GridItem::fixed(w - 10)}, .alignment = UI::HorizontalAlignment::center, .spacing = 4},
            {row});
        auto stack = UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 6},
                                {UI::Spacer(), header, list, UI::Spacer()});
        return framedLikeTheWidget(stack, w, h);
    });
}

// The present second is read here for the list and again when the inner view chooses its row. A
// task that falls due in between is dropped by the second check instead of being shown late.
UI::View LockNextTaskEntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(
        UI::Alignment::center,
        // Only rows due after now can be the next task: a day with more than 120 earlier open rows still shows one.
        {UI::Embed(LockNextTaskView{WidgetManager::upcomingTasksModel(presentSecond())})
             .widgetURL("quillet://lockNext")});
}

WidgetKit::WidgetConfiguration LockNextTaskWidget::body() const {
    // The entry serves to trigger a fresh drawing; its rows are not used, because the entry view
    // loads the tasks itself.
    auto provider = WidgetKit::makeIntentTimelineProvider(LockNextTaskProvider{}, [](const LockNextTaskEntry& entry) {
        return lockScreenWidgetContent(UI::Embed(LockNextTaskEntryView{entry}));
    });
    return lockScreenWidgetConfiguration(kind, WidgetKit::WidgetFamily::accessoryRectangular, "WidgetLockNextTaskTitle",
                                         "WidgetLockNextTaskDetail", std::move(provider));
}

}  // namespace quillet
