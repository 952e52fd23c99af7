/*
 * Draws a habit's detail screen and carries out its one button. Copies of the view and its
 * closures share one State, so a flag set by a tap is seen by the next body. For the reminder
 * line, each piece of the comma-separated list is reduced to its number characters, read as
 * seconds into the day and formatted; pieces that fail are left out. For a habit whose list has
 * more than one piece the button leads to the check-in screen; otherwise a tap flips the finished
 * state, runs the completion, sends the task and closes the screen.
 */
#include "ZuvoWatch/WatchScreens/TaskHabitDetailView.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/CompletionDetailView.h"
#include "ZuvoWatch/WatchScreens/TaskCompletion.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;

// Held through a shared pointer, since the button closures can outlive the view object that made
// them.
struct TaskHabitDetailView::State {
    std::shared_ptr<ZVWTaskModel> task;
    std::shared_ptr<Platform::Store::ObjectContext> context;
    std::function<void()> dismiss;
    bool showCompletionDetail = false;
};

namespace {

// 24 * 3600 - 1, that is 23:59:59; 86400 would already be the next day's start.
constexpr int64_t kLastSecondOfDay = 86399;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. from must not be empty: an empty text is found at every position and the
// loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The characters of the text that are numbers (any script, any kind of number), in order.
std::string numberCharacters(std::string_view text) {
    std::string kept;
    int32_t i = 0;
    auto length = static_cast<int32_t>(text.size());
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        // Moves i past the character read, or past ill-formed bytes, which give a negative c and
        // are skipped; so the loop also ends on malformed input.
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) continue;
        auto type = u_charType(c);
        if (type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER) {
            kept.append(text.substr(size_t(start), size_t(i - start)));
        }
    }
    return kept;
}

}  // namespace

TaskHabitDetailView::TaskHabitDetailView(std::shared_ptr<ZVWTaskModel> task,
                                         std::shared_ptr<Platform::Store::ObjectContext> context,
                                         std::function<void()> dismiss)
    : state_(std::make_shared<State>(State{std::move(task), std::move(context), std::move(dismiss)})) {}

bool TaskHabitDetailView::showCompletionDetail() const {
    return state_->showCompletionDetail;
}

std::optional<std::string> TaskHabitDetailView::reminderTimeText(std::string_view piece, Platform::Date dayStart,
                                                                 int64_t timeFormat) {
    // Anything but number characters drops out wherever it stands: "-60" becomes 60 and gives
    // 00:01, "1.5" becomes 15 and gives 00:00.
    std::string digits = numberCharacters(Platform::Text::trimmingWhitespaceAndNewlines(piece));
    // Signs are not numbers, so what is left is digits only, or holds a number that is not a digit 0 to 9.
    auto seconds = parseWholeNumber(digits);
    // No number, one too large to parse, or one past the day's end gives no text; 0 is valid and
    // means the start of the day.
    if (!seconds || *seconds > kLastSecondOfDay) return std::nullopt;
    bool twentyFourHour = timeFormat == 0 || timeFormat == 1;
    // 28800 seconds are 8 hours, so the text is "08:00" or "8:00 AM". The fixed locale guarantees
    // the plain AM and PM that the replacements below look for.
    auto text =
        Platform::DateFormat::format(dayStart.addingSeconds(double(*seconds)), twentyFourHour ? "HH:mm" : "h:mm a",
                                     "en_US_POSIX", Platform::Environment::current().timeZone);
    if (!twentyFourHour) {
        replaceAll(text, "AM", "a.m.");
        replaceAll(text, "PM", "p.m.");
    }
    return text;
}

std::vector<std::string> TaskHabitDetailView::reminderTimeTexts() const {
    const auto& list = state_->task->values().tplReminderTimeList;
    // Taken once, so that the pieces are measured from the same day even if midnight passes
    // meanwhile.
    auto dayStart = Platform::Calendar::current().startOfDay(Platform::Environment::current().now());
    int64_t timeFormat = watchStandardDefaults()->integer(kCurrentTimeFormatKey);
    std::vector<std::string> texts;
    // A missing list is read as empty text, which holds no digits and so adds nothing.
    for (const auto& piece : splitAtCommas(list.value_or(""))) {
        if (auto text = reminderTimeText(piece, dayStart, timeFormat)) texts.push_back(std::move(*text));
    }
    return texts;
}

// Counts pieces, not valid times: "28800," has two, so a habit with that list gets the check-in
// button although its reminder line shows one time.
bool TaskHabitDetailView::hasSeveralReminderTimes() const {
    const auto& list = state_->task->values().tplReminderTimeList;
    return list && splitAtCommas(*list).size() > 1;
}

void TaskHabitDetailView::recordAppearance() const {
    recordWatchEvent("watch_task_click", *state_->context);
    recordWatchEvent("watch_habitdetail_show", *state_->context);
}

void TaskHabitDetailView::toggleFinished() const {
    const auto& task = state_->task;
    task->update([](ZVWTaskValues& v) {
        v.isFinish = !v.isFinish;
        // Reads the state just flipped, so finishing stamps the time and reopening clears it to 0.
        v.finishTime = v.isFinish ? roundedNowSeconds() : 0;
        v.updateTime = roundedNowSeconds();
    });
    // Must follow the update: it is handed the new state, true for completed and false for
    // reopened.
    completeHabit(task, task->values().isFinish);
    syncUpdatedTaskToPhone(*task);
    // Comes last, so the habit is changed and sent before the screen goes; an empty callback is
    // allowed.
    if (state_->dismiss) state_->dismiss();
}

void TaskHabitDetailView::completeAndClose() const {
    toggleFinished();
    recordWatchEvent("watch_habitdetail_complete", *state_->context);
}

UI::View TaskHabitDetailView::body(const UI::EnvironmentValues&) const {
    auto self = *this;
    auto state = state_;
    const auto& habit = state->task->values();
    std::string joined;
    // The separator goes before each text but the first; with no valid time, joined stays empty.
    for (const auto& text : reminderTimeTexts()) joined += (joined.empty() ? "" : ", ") + text;

    auto header = UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 5},
                             {UI::ImageView(assetImage(habit.tplIdentify.value_or("")))
                                  .resizable()
                                  .frame({56, 56})
                                  .symbolRenderingMode(UI::SymbolRenderingMode::hierarchical),
                              UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 16},
                                         {UI::Text(localized("Drink Water Keep Healthy"))
                                              .font(UI::Font::system(17, UI::Weight::regular))
                                              .foregroundColor(UI::Color::white()),
                                          UI::Text(localizedFormat("Reminder at %@", joined))
                                              .font(UI::Font::system(14, UI::Weight::regular))
                                              .foregroundColor(UI::Color::whiteLevel(0.6))
                                              .multilineTextAlignment(UI::TextAlignment::center)
                                              .flexibleFrame({.maxWidth = UI::infinity})})})
                      .padding(UI::Edges::horizontal, 8);

    auto label = UI::Text(localized(habit.isFinish ? "Detail_Mark_as_undone" : "Detail_Mark_as_done"))
                     .font(UI::Font::style(UI::TextStyle::callout))
                     .foregroundColor(UI::Color::white())
                     .flexibleFrame({.maxWidth = UI::infinity})
                     .padding(UI::Edges::vertical, 16);
    UI::View button;
    // taskType is tested here because hasSeveralReminderTimes looks at the list only.
    if (habit.taskType == 1 && hasSeveralReminderTimes()) {
        // The check-in screen, pushed while showCompletionDetail is true; its completion closes this screen only.
        CompletionDetailView checkIn(
            state->task, {},
            [state] {
                if (state->dismiss) state->dismiss();
            },
            [state] { state->showCompletionDetail = false; });
        // The tap just sets the flag. The link in the background has an empty label, so it draws
        // nothing extra, and it pushes the check-in screen while the flag is true.
        button =
            UI::Button(
                [state] { state->showCompletionDetail = true; },
                label.background(UI::Capsule(UI::RoundedCornerStyle::continuous).fill(UI::Color::white().opacity(0.3))))
                .padding(UI::Edges::horizontal)
                .padding(UI::Edges::bottom)
                .buttonStyle(UI::ButtonStyle::plain)
                .background(
                    UI::NavigationLink(UI::Embed(std::move(checkIn)), UI::EmptyView(), state->showCompletionDetail))
                .accessibilityIdentifier("checkin");
    } else {
        button = UI::Button([self] { self.completeAndClose(); }, label)
                     .background(UI::Capsule(UI::RoundedCornerStyle::continuous).fill(UI::Color::white().opacity(0.1)))
                     .padding(UI::Edges::horizontal)
                     .padding(UI::Edges::bottom)
                     .buttonStyle(UI::ButtonStyle::plain)
                     .accessibilityIdentifier("done");
    }

    return UI::ScrollView(UI::ZStack({UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 24},
                                                 {header, UI::Spacer(), button, UI::Spacer()})}),
                          /*showsIndicators*/ true)
        .navigationTitle(UI::Text(""))
        .onAppear([self] { self.recordAppearance(); });
}

}  // namespace quillet
