/*
 * Draws one lock-screen today row and supplies the toggle of its intent. completionLabel groups
 * check box and title; body then either wraps that group in one completion button or lays its
 * children out directly, and adds the day text on wide rows. The toggle goes to the perform shared
 * with LockIntent.
 */
#include "QuilletWidgetExtension/TaskRowCells/LockNewTodayCell.h"

#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/LockTodayCell.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View LockNewTodayCell::completionLabel(const UI::EnvironmentValues& env) const {
    auto tint = data.isFinish ? UI::Color::black().withAlpha(0.38) : UIColor("#0091FF");
    auto checkBox = templateCheckBox(rowImage(data.isFinish ? "widgetdone" : "widgetundone"), tint, iconWH);
    auto white = UIColor("#FFFFFF");
    // The finished title and its strike stay white at 0.38 on system 26 too, since the black
    // strike is switched off. The inset ends up as negative leading padding: -7.5 at scaleW 1.5.
    auto title = rowTitle(data,
                          {.font = UI::Font::system(14, UI::Weight::medium),
                           .openColor = white,
                           .finishedColor = white.withAlpha(0.38),
                           .strikeColor = white.withAlpha(0.38),
                           .blackStrikeFrom26 = false,
                           .leadingInset = 5 * scaleW},
                          env);
    return UI::Group({checkBox, title});
}

UI::View LockNewTodayCell::body(const UI::EnvironmentValues& env) const {
    auto label = completionLabel(env);
    std::optional<UI::View> dayText;
    if (temSize.width > 200) {
        // Fixed patterns: the settings for date order and clock do not apply here.
        auto text = widgetDateString(data.triggerTime, data.isOnlyDay ? "dd/MM" : "HH:mm dd/MM");
        dayText = UI::Text(text)
                      .font(UI::Font::system(11, UI::Weight::regular))
                      .foregroundColor(UIColor("#000000").withAlpha(0.38));
    }
    // Without a button the group is split into its children, so that rowStack receives check box
    // and title as separate items.
    if (rowsAreInteractive(env)) return rowStack(8 * scaleW, {rowCompletionButton(data, label)}, false, dayText);
    return rowStack(8 * scaleW, label.children(), false, dayText);
}

Platform::AppIntents::IntentResult NewLockIntent::toggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish) {
    return performLockTaskToggle(taskCreateTime, targetIsFinish);
}

}  // namespace quillet
