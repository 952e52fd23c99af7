/*
 * Draws the lock-screen row in which only the check box is a button, and holds the perform that
 * both lock intents share. body builds the check box, wraps it for completion if the row may be
 * tapped, then adds the title and, on wide rows, the day. Taps on the box go through the data
 * layer's button, not through LockIntent.
 */
#include "QuilletWidgetExtension/TaskRowCells/LockTodayCell.h"

#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetTaskCompletionButton.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View LockTodayCell::body(const UI::EnvironmentValues& env) const {
    const auto dimmedBlack = UIColor("#000000").withAlpha(0.38);
    UI::View checkBox =
        templateCheckBox(rowImage(data.isFinish ? "widgetdone" : "widgetundone"),
                         data.isFinish ? UI::Color::black().withAlpha(0.38) : UIColor("#0091FF"), iconWH);
    // Sample rows keep the plain image even where rows are interactive. The target state is fixed
    // when the row is built, so a repeated tap on a stale row asks for the same state again
    // instead of flipping it back.
    if (rowsAreInteractive(env) && !data.isSampleRow) {
        checkBox = UI::Embed(ZVWidgetTaskCompletionButton{.taskCreateTime = data.createTime,
                                                          .occurrenceTriggerTime = data.effectiveTime(),
                                                          .targetIsFinish = !data.isFinish,
                                                          .label = checkBox})
                       .buttonStyle(UI::ButtonStyle::plain)
                       .contentTransition(UI::ContentTransition::opacity)
                       .erased();
    }
    auto title = UI::Text(data.title.value_or("")).font(UI::Font::system(14, UI::Weight::medium));
    if (data.isFinish) {
        title = title.foregroundColor(dimmedBlack).strikethrough(true, dimmedBlack).lineLimit(1);
    } else {
        title = title.foregroundColor(UIColor("#FFFFFF"));
    }
    // Pulls the title towards the check box. At scaleW 2 the stack spacing of 16 less 10 leaves a
    // gap of 6.
    title = title.padding(UI::Edges::leading, -5 * scaleW);

    std::optional<UI::View> dayText;
    // Exactly 200 shows no day. A trigger time of 0 gives an empty text, not a missing one.
    if (temSize.width > 200) {
        // Fixed patterns: the settings for date order and clock do not apply here.
        dayText = UI::Text(widgetDateString(data.triggerTime, data.isOnlyDay ? "dd/MM" : "HH:mm dd/MM"))
                      .font(UI::Font::system(11, UI::Weight::regular))
                      .foregroundColor(dimmedBlack);
    }
    return rowStack(8 * scaleW, {checkBox, title}, false, dayText);
}

Platform::AppIntents::IntentResult LockIntent::toggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish) {
    return performLockTaskToggle(taskCreateTime, targetIsFinish);
}

Platform::AppIntents::IntentResult performLockTaskToggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish) {
    // Checked before anything is recorded, so a run without a task logs no click.
    if (!taskCreateTime) return {};
    // The event-log lock is released before the completion lock is taken: the two are never held together.
    if (targetIsFinish) WidgetManager::recordTaskFinishClick();
    WidgetManager::applyWidgetTaskCompletion(*taskCreateTime, targetIsFinish);
    return {};
}

}  // namespace quillet
