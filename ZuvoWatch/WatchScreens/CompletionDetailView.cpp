/*
 * Shows a habit's reminder times as cards that can be ticked, then either saves the ticks or
 * completes the check-in. Each appearance rebuilds the slots from two comma-separated lists on the
 * task, one of times in seconds and one of done flags, matched by position. Taps change just the
 * slots in shared state; the task itself is written when a button is pressed. Saving stores the
 * flags and sends the task to the phone, while completing hands the same flags to the shared habit
 * check-in code. Both record an event and close the screen.
 */
#include "ZuvoWatch/WatchScreens/CompletionDetailView.h"

#include <unicode/calendar.h>

#include <memory>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/UUID.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/TaskCompletion.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;

// Shared by the copies of the view that the button and tap actions capture, so a toggle made
// through one copy is seen by the save made through another.
struct CompletionDetailView::State {
    std::shared_ptr<ZVWTaskModel> task;
    std::vector<TimeSlot> timeSlots;
    std::function<void()> onComplete;
    std::function<void()> dismiss;
};

namespace {

void recordEvent(const std::string& name) {
    recordWatchEvent(name, *persistentContainer()->viewContext());
}

// Keeps the order of the slots, since the flags carry no ids and are matched to the times by
// position when read back.
std::vector<bool> selections(const std::vector<CompletionDetailView::TimeSlot>& slots) {
    std::vector<bool> out;
    out.reserve(slots.size());
    for (const auto& slot : slots) out.push_back(slot.isSelected);
    return out;
}

// The label is stretched to the full width and clipped to a capsule before it becomes the button's
// content; the plain style keeps the system's own button look from being added around it.
UI::View capsuleButton(const std::string& title, std::function<void()> action, const std::string& identifier) {
    auto label = UI::Text(title)
                     .font(UI::Font::style(UI::TextStyle::callout))
                     .foregroundColor(UI::Color::white())
                     .flexibleFrame({.maxWidth = UI::infinity})
                     .frame({.height = 54})
                     .background(UI::Color::white().opacity(0.1))
                     .clipShape(UI::Shape::capsule());
    return UI::Button(std::move(action), label).buttonStyle(UI::ButtonStyle::plain).accessibilityIdentifier(identifier);
}

}  // namespace

// A missing list gives no times. Pieces that parseWholeNumber gives no value for are left out, so
// the result can be shorter than the list.
std::vector<int64_t> parseReminderSeconds(const std::optional<std::string>& list) {
    std::vector<int64_t> seconds;
    if (!list) return seconds;
    for (const auto& piece : splitAtCommas(*list)) {
        if (auto value = parseWholeNumber(piece)) seconds.push_back(*value);
    }
    return seconds;
}

CompletionDetailView::CompletionDetailView(std::shared_ptr<ZVWTaskModel> task, std::vector<TimeSlot> timeSlots,
                                           std::function<void()> onComplete, std::function<void()> dismiss)
    : state_(std::make_shared<State>(
          State{std::move(task), std::move(timeSlots), std::move(onComplete), std::move(dismiss)})) {}

std::vector<CompletionDetailView::TimeSlot> CompletionDetailView::timeSlots() const {
    return state_->timeSlots;
}

// Replaces the slots held so far, including those given to the constructor, so ticks that were not
// saved are lost when the screen appears again.
void CompletionDetailView::loadTimeSlots() const {
    const auto& habit = state_->task->values();
    std::vector<bool> flags;
    if (habit.tplReminderTimeListDone) {
        // Only the exact text "1" counts as done; any other piece is read as not done.
        for (const auto& piece : splitAtCommas(*habit.tplReminderTimeListDone)) flags.push_back(piece == "1");
    }
    std::vector<TimeSlot> slots;
    for (int64_t seconds : parseReminderSeconds(habit.tplReminderTimeList)) {
        // slots.size() is the index of the slot about to be added. With three times and the flags
        // "1,0", the first is ticked and the other two are not, as a missing flag counts as not
        // done.
        bool checked = slots.size() < flags.size() && flags[slots.size()];
        // The id is new on each load, so it identifies a slot only until the next one.
        slots.push_back({Platform::UUID::randomString(), seconds, checked});
    }
    state_->timeSlots = std::move(slots);
    recordEvent("watch_habitdone_show");
}

std::string CompletionDetailView::slotTimeText(const TimeSlot& slot) const {
    // Seconds count from midnight: 34200 gives hour 9 and, from the remaining 1800, minute 30.
    // Whole days are dropped, so 90000 is hour 25 and becomes 1.
    int64_t hour = (slot.seconds / 3600) % 24;
    int64_t minute = (slot.seconds % 3600) / 60;
    // Division and remainder keep the sign in C++, so -7200 gives hour -2 and ends here.
    if (hour < 0 || minute < 0) return "--:--";
    // Today at that time; a time skipped by a daylight-saving change gives the next time that exists, a repeated
    // one its first instance.
    std::unique_ptr<icu::Calendar> calendar(Platform::Calendar::current().icu().clone());
    if (!calendar) return "--:--";
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    UErrorCode status = U_ZERO_ERROR;
    // ICU counts in milliseconds, hence the factor of 1000 here and the division on the way out.
    // Starting from now fills in today's date, and the calls below replace just the time of day.
    calendar->setTime(Platform::Environment::current().now().timeIntervalSince1970 * 1000, status);
    calendar->set(UCAL_HOUR_OF_DAY, int32_t(hour));
    calendar->set(UCAL_MINUTE, int32_t(minute));
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    // The fields are resolved to a moment here, which is when the two wall-time options take
    // effect. If clocks jump from 2:00 to 3:00 today, a slot at 2:30 comes out as 3:00.
    UDate at = calendar->getTime(status);
    // One check covers both calls, since ICU functions do nothing once the status holds a failure.
    if (U_FAILURE(status)) return "--:--";
    const auto& env = Platform::Environment::current();
    bool twelveHour = watchStandardDefaults()->integer(kCurrentTimeFormatKey) > 1;
    return Platform::DateFormat::format(Platform::Date{at / 1000}, twelveHour ? "h:mm a" : "HH:mm", env.locale,
                                        env.timeZone);
}

// Changes the slot in memory only, without touching the task. The click is played just when a slot
// matched; an id from before the last load finds none and has no effect.
void CompletionDetailView::toggleSlot(const std::string& id) const {
    for (auto& slot : state_->timeSlots) {
        if (slot.id != id) continue;
        slot.isSelected = !slot.isSelected;
        Platform::WatchKit::InterfaceDevice::current().play(Platform::WatchKit::HapticType::click);
        return;
    }
}

// Writes the ticks to the task, saves, and sends the task to the phone before closing. The order
// matters: the phone is sent only values that the save did not reject.
void CompletionDetailView::saveCheckIn() const {
    const auto& task = state_->task;
    task->update([&](ZVWTaskValues& v) {
        // One flag is written per slot in slot order, the form loadTimeSlots reads back by
        // position.
        v.tplReminderTimeListDone = checkInFlags(selections(state_->timeSlots));
        v.updateTime = roundedNowSeconds();
    });
    // Stays true when the task has no context, so the changed task is still sent to the phone. A
    // failed save skips the sending, but the event is recorded and the screen closes all the same.
    bool saved = true;
    if (auto context = task->managedObjectContext()) {
        try {
            context->save();
        } catch (const Platform::Error& e) {
            Platform::Console::log("保存失败: " + e.description);
            saved = false;
        }
    }
    if (saved) syncUpdatedTaskToPhone(*task);
    recordEvent("watch_habitdone_save");
    if (state_->dismiss) state_->dismiss();
}

// The callback and the dismissal run before the check-in is handed on, so onComplete must not
// count on the completion being written yet. The slots stay available after the dismissal because
// this view holds the shared state.
void CompletionDetailView::completeAction() const {
    if (state_->onComplete) state_->onComplete();
    if (state_->dismiss) state_->dismiss();
    completeCheckIn(state_->task);
    recordEvent("watch_habitdone_complete");
}

// Passes the ticks as they are on screen, so ones not yet saved are included.
void CompletionDetailView::completeCheckIn(const std::shared_ptr<ZVWTaskModel>& task) const {
    completeHabitCheckIn(task, selections(state_->timeSlots));
}

// The first build may come before any slots are loaded, as loading happens on appearance; the grid
// is then filled from whatever the constructor was given.
UI::View CompletionDetailView::body(const UI::EnvironmentValues&) const {
    auto self = *this;
    const auto& habit = state_->task->values();
    // A task without tplIdentify still gives an image name, made of the suffix alone.
    auto header = UI::HStack(
        {UI::ImageView(assetImage(habit.tplIdentify.value_or("") + "_background_new")).resizable().frame({24, 24}),
         UI::Text(localized("Drink Water, Keep healthy."))
             .font(UI::Font::system(17, UI::Weight::regular))
             .foregroundColor(UI::Color::white())});

    std::vector<UI::View> cards;
    for (size_t i = 0; i < state_->timeSlots.size(); ++i) {
        const auto& slot = state_->timeSlots[i];
        // The ring is drawn for every slot, and the checkmark is laid over it when the slot is
        // ticked, so the card keeps its ring in both states.
        std::vector<UI::View> ring{UI::Circle().stroke(UI::Color::systemGray(), 2).frame({20, 20})};
        if (slot.isSelected) {
            ring.push_back(UI::ImageView(UI::Image::systemName("checkmark.circle.fill"))
                               .font(UI::Font::system(21))
                               .foregroundColor(UI::Color::systemGray()));
        }
        // The tap finds its slot by id, while the accessibility identifier uses the position: the
        // first card is "slot-0" whatever id it was given. The content shape lets the whole card
        // take the tap, not just the text and the ring.
        cards.push_back(
            UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 16},
                       {UI::Text(slotTimeText(slot))
                            .font(UI::Font::system(17, UI::Weight::medium))
                            .foregroundColor(UI::Color::white()),
                        UI::ZStack(std::move(ring))})
                .padding(16)
                .background(
                    UI::RoundedRectangle(10, UI::RoundedCornerStyle::continuous).fill(UI::Color::whiteLevel(0.1)))
                .contentShape(UI::Shape::rectangle())
                .onTapGesture([self, id = slot.id] { self.toggleSlot(id); })
                .accessibilityIdentifier("slot-" + std::to_string(i)));
    }
    // Two flexible columns share the width equally, so the cards fill in pairs from the top and an
    // odd last card stands alone in its row.
    auto grid = UI::LazyVGrid({.columns = {UI::GridItem::flexible(10), UI::GridItem::flexible(10)},
                               .alignment = UI::HorizontalAlignment::center,
                               .spacing = 16},
                              std::move(cards));

    auto buttons =
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 6},
                   {capsuleButton(
                        localized("WidgetSaveTitle"), [self] { self.saveCheckIn(); }, "save"),
                    capsuleButton(
                        localized("Tmpleat_AlertCompleteTaskTitleNew"), [self] { self.completeAction(); }, "complete")})
            .padding(UI::Edges::horizontal, 16)
            .padding(UI::Edges::bottom, 20);

    // The black background ignores the safe area so that it reaches the edges of the screen, while
    // the content keeps within it.
    return UI::ScrollView(
               UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 8}, {header, grid, buttons})
                   .padding(UI::Edges::horizontal, 2),
               /*showsIndicators*/ true)
        .background(UI::ColorView(UI::Color::black()).ignoresSafeArea())
        .onAppear([self] { self.loadTimeSlots(); });
}

}  // namespace quillet
