/*
 * Draws one row of the task list with two touch areas: the checkbox finishes or reopens the task,
 * and the rest opens a detail screen. A checkbox tap passes through two queued steps, guarded by
 * two flags and a cooldown, before the finished state flips. Repeating tasks then go to the
 * completion functions, while others are saved and sent to the phone here. The flags live in a
 * state looked up by task, shared by copies of the row, its queued closures and its destinations.
 * Habits with several reminder times skip the toggle and open the check-in screen.
 */
#include "ZuvoWatch/WatchScreens/TaskRowView.h"

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/ViewState.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "ZuvoWatch/WatchDataSync/TaskRowTexts.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchScreens/CompletionDetailView.h"
#include "ZuvoWatch/WatchScreens/TaskCompletion.h"
#include "ZuvoWatch/WatchScreens/TaskDetailView.h"
#include "ZuvoWatch/WatchScreens/TaskHabitDetailView.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// How long a toggle's flags stay set after its step ran, in seconds.
constexpr double kToggleSettleSeconds = 0.3;

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A rule with repeatType 0 counts as no repeat, the same as a missing rule.
bool repeats(const ZVWTaskModel& task) {
    auto rule = task.repeatCondition();
    return rule && rule->values().repeatType > 0;
}

// The task changes the toggle makes before it saves: the finished state flips, with its finish and update times.
void flipFinished(ZVWTaskModel& task) {
    // The order inside matters: finishTime depends on the new isFinish, so reopening resets it to
    // 0.
    task.update([](ZVWTaskValues& v) {
        v.isFinish = !v.isFinish;
        v.finishTime = v.isFinish ? roundedNowSeconds() : 0;
        v.updateTime = roundedNowSeconds();
    });
}

UI::View rowText(const std::string& text, const UI::Color& color) {
    return UI::Text(text).font(UI::Font::system(12)).foregroundColor(color).fixedSize().layoutPriority(1);
}

}  // namespace

// The state is looked up through task_, not the moved-from parameter, so task_ must be declared
// before state_ in the class: members are initialised in declaration order.
TaskRowView::TaskRowView(std::shared_ptr<ZVWTaskModel> task)
    : task_(std::move(task)), state_(UI::viewState<State>(task_)) {}

// Pieces are counted without being read as times, so "28800," counts as two.
bool TaskRowView::hasMultipleReminderTimes(const ZVWTaskModel& task) {
    const auto& list = task.values().tplReminderTimeList;
    return list && splitAtCommas(*list).size() > 1;
}

bool TaskRowView::hasAttributes(const ZVWTaskModel& task) {
    const auto& v = task.values();
    // A habit's reminders are looked for in tplReminderTimeList, another task's in
    // reminderTypeList; the other list is ignored.
    bool reminders = v.taskType == 1 ? hasText(v.tplReminderTimeList) : hasText(v.reminderTypeList);
    return reminders || !task.subTaskList().empty() || repeats(task) || v.mediaListCount > 0 || hasText(v.notesJson) ||
           hasText(v.eventID);
}

UI::View TaskRowView::destination(const std::shared_ptr<ZVWTaskModel>& task) {
    // Found by the task, so dismiss clears the very flag that the row's button set.
    auto state = UI::viewState<State>(task);
    auto dismiss = [state] { state->showTaskDetail = false; };
    auto context = persistentContainer()->viewContext();
    if (task->values().taskType == 1) return UI::Embed(TaskHabitDetailView(task, context, dismiss));
    return UI::Embed(TaskDetailView{task, dismiss, context});
}

// The completion callback is empty because no detail screen lies beneath to be closed, unlike when
// the habit's own screen opens the check-in.
UI::View TaskRowView::checkInDestination(const std::shared_ptr<ZVWTaskModel>& task) {
    auto state = UI::viewState<State>(task);
    return UI::Embed(CompletionDetailView(
        task, {}, [] {}, [state] { state->showCompletionDetail = false; }));
}

void TaskRowView::checkboxTapped() const {
    recordWatchEvent("watch_task_done", *persistentContainer()->viewContext());
    // The event above is recorded even for a tap dropped here. The flag is set at once, before
    // anything is queued, so a second tap cannot queue another toggle.
    if (state_->isToggling) return;
    state_->isToggling = true;
    Platform::WatchKit::InterfaceDevice::current().play(Platform::WatchKit::HapticType::click);
    auto self = *this;
    Platform::DispatchQueue::main().async([self] {
        self.throttledToggle();
        // Queued whether or not throttledToggle went through, so a tap dropped by the cooldown
        // still frees the checkbox after 0.3 seconds.
        Platform::DispatchQueue::main().asyncAfter(kToggleSettleSeconds, [self] { self.state_->isToggling = false; });
    });
}

// Drops a tap whose distance from the last one is at most tapCooldown. The time is stored before
// the next flag is tested, so a tap dropped by that flag restarts the cooldown as well.
void TaskRowView::throttledToggle() const {
    auto now = Platform::Environment::current().now();
    if (now.timeIntervalSince1970 - state_->lastTapTime.timeIntervalSince1970 <= state_->tapCooldown) return;
    state_->lastTapTime = now;
    if (state_->isToggleInProgress) return;
    // Released only by the delayed step in toggleCompletion, so the two must stay paired: without
    // it no later tap could toggle the task.
    state_->isToggleInProgress = true;
    auto self = *this;
    Platform::DispatchQueue::main().async([self] { self.toggleCompletion(); });
}

void TaskRowView::toggleCompletion() const {
    if (repeats(*task_)) {
        toggleRepeatingTask();
    } else {
        toggleSingleTask();
    }
    auto self = *this;
    Platform::DispatchQueue::main().asyncAfter(kToggleSettleSeconds,
                                               [self] { self.state_->isToggleInProgress = false; });
}

void TaskRowView::toggleRepeatingTask() const {
    flipFinished(*task_);
    // Read before the completion runs, since completing can roll a repeating task over and change
    // isFinish.
    bool isFinish = task_->values().isFinish;
    if (task_->values().taskType == 1) {
        completeHabit(task_, isFinish);
    } else {
        completeTask(task_, isFinish);
    }
}

void TaskRowView::toggleSingleTask() const {
    flipFinished(*task_);
    auto context = task_->managedObjectContext();
    // Without a context there is nothing to save into, so the change is only sent.
    if (!context) {
        syncUpdatedTaskToPhone(*task_);
        return;
    }
    try {
        context->save();
    } catch (const Platform::Error& e) {
        Platform::Console::log("保存失败: " + e.description);
        // Only this task goes back to its stored state; the context's other changes stay for its next save.
        context->refreshObject(task_);
        // Returns before the send, so the phone is not told of a change that was not stored.
        return;
    }
    syncUpdatedTaskToPhone(*task_);
}

UI::View TaskRowView::body(const UI::EnvironmentValues&) const {
    auto self = *this;
    auto state = state_;
    const auto& v = task_->values();
    bool habit = v.taskType == 1;
    std::string id = std::to_string(v.createTime);
    auto gray = UI::Color::systemGray().opacity(0.6);

    // The clear 44 x 44 square sets the checkbox's size, well beyond the 22-point symbol.
    auto symbol = UI::ZStack({UI::ColorView(UI::Color::clear()).frame({44, 44}),
                              UI::ImageView(UI::Image::systemName(v.isFinish ? "checkmark.circle.fill" : "circle"))
                                  .font(UI::Font::system(22))
                                  .symbolRenderingMode(UI::SymbolRenderingMode::palette)
                                  .foregroundStyle(v.isFinish ? UI::Color::white() : gray, gray)
                                  .contentShape(UI::Shape::rectangle())});
    UI::View checkbox;
    if (habit && hasMultipleReminderTimes(*task_)) {
        checkbox =
            UI::Button([state] { state->showCompletionDetail = true; }, symbol).buttonStyle(UI::ButtonStyle::plain);
    } else {
        checkbox = symbol.onTapGesture([self] { self.checkboxTapped(); }).disabled(state->isToggling);
        if (state->isToggling) checkbox = checkbox.overlay(UI::ProgressView().scaleEffect(0.5));
    }
    checkbox = checkbox.accessibilityIdentifier("checkbox-" + id);

    auto title = UI::Text(v.title.value_or(""))
                     .font(UI::Font::system(16, UI::Weight::medium))
                     .lineLimit(habit ? 1 : 2)
                     .lineSpacing(1)
                     .foregroundColor(v.isFinish ? UI::Color::white().opacity(0.48) : UI::Color::white());
    if (v.isFinish) title = title.strikethrough(true);
    if (habit) {
        // For example, "water" looks for the image water_small_new. Without a name or an image, a
        // clear 20 x 20 square takes its place, so titles stay aligned.
        std::string icon = v.tplIdentify.value_or("") + "_small_new";
        auto image = v.tplIdentify && hasAsset(icon) ? UI::ImageView(UI::Image::named(icon))
                                                           .resizable()
                                                           .aspectRatio(std::nullopt, UI::ContentMode::fit)
                                                           .frame({20, 20})
                                                           .accessibilityLabel("任务图标")
                                                     : UI::ColorView(UI::Color::clear()).frame({20, 20});
        title = UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 0}, {image, title});
    }
    std::vector<UI::View> lines{title.flexibleFrame({.maxWidth = UI::infinity, .alignment = UI::Alignment::leading})};

    std::string dateText = taskDateText(*task_);
    std::string progressText = habitProgressText(*task_);
    bool attributes = hasAttributes(*task_);
    // With nothing to show, the second line is left out entirely instead of leaving a 20-point
    // gap.
    if (!dateText.empty() || attributes || !progressText.empty()) {
        auto dim = hexColor("FFFFFF").withAlpha(0.48);
        // Only the time is compared, so a finished task with a past trigger gets this colour too.
        auto date = rowText(dateText, v.triggerTime < roundedNowSeconds() ? hexColor("FF624A") : dim);
        auto progress = rowText(progressText, dim);
        std::optional<UI::View> icons;
        if (attributes) icons = UI::Embed(DynamicIconButtonRow{task_}).background(UI::Color::clear());
        std::vector<UI::View> pieces;
        // After a date the later pieces are shifted by 3, since the stack itself has no spacing; a
        // habit without a date starts at the edge with its progress. The progress piece is added
        // even when its text is empty.
        if (habit && !dateText.empty()) {
            pieces = {date, progress.offset(3, 0)};
            if (icons) pieces.push_back(icons->offset(3, 0));
        } else if (habit) {
            pieces = {progress};
            if (icons) pieces.push_back(*icons);
        } else if (!dateText.empty()) {
            pieces = {date};
            if (icons) pieces.push_back(*icons);
        } else {
            if (icons) pieces.push_back(*icons);
            // Icons alone need the spacer to be held at the leading edge.
            pieces.push_back(UI::Spacer());
        }
        lines.push_back(UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 0}, std::move(pieces))
                            .frame({.height = 20}));
    }
    // The checkbox stays outside this button, so ticking does not open the detail screen.
    auto rowBody =
        UI::Button([state] { state->showTaskDetail = true; },
                   UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = 0}, std::move(lines))
                       .flexibleFrame({.maxWidth = UI::infinity, .alignment = UI::Alignment::leading}))
            .buttonStyle(UI::ButtonStyle::plain)
            .accessibilityIdentifier("row-" + id);

    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 3}, {checkbox, rowBody})
        .padding(UI::Edges::vertical, 8)
        .background(UI::Color::clear())
        .clipShape(UI::Shape::roundedRectangle(8, UI::RoundedCornerStyle::continuous))
        .navigationDestination(state->showCompletionDetail, checkInDestination(task_))
        .navigationDestination(state->showTaskDetail, destination(task_));
}

}  // namespace quillet
