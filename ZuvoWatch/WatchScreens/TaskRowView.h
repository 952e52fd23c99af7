#pragma once

#include <memory>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/ViewFwd.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// One task row of the home list: a check box, the title, and a line with the date, the habit's progress and the
// attribute icons. The row's body opens the task's detail screen; the check box of a habit with several reminder
// times opens its check-in screen; any other check box toggles completion, at most once per 0.5 s and never while
// a toggle is under way. Everything runs on the main queue.
class TaskRowView {
public:
    static constexpr std::string_view viewName = "TaskRowView";

    // The row's own state; it lasts while the task object lives, across the bodies that rebuild the row.
    struct State {
        bool showCompletionDetail = false;
        bool showTaskDetail = false;
        bool isToggling = false;
        bool isToggleInProgress = false;
        Platform::Date lastTapTime{-62135596800};  // the distant past
        double tapCooldown = 0.5;
    };

    explicit TaskRowView(std::shared_ptr<ZVWTaskModel> task);

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The detail screen of a task: the habit detail for a habit, the task detail otherwise; closing it lets the
    // row's showTaskDetail go.
    static Platform::UI::View destination(const std::shared_ptr<ZVWTaskModel>& task);
    // The check-in screen the check box of a habit with several reminder times opens; closing it lets the row's
    // showCompletionDetail go.
    static Platform::UI::View checkInDestination(const std::shared_ptr<ZVWTaskModel>& task);
    // Whether the row shows attribute icons: reminders, subtasks, a repeat, attachments, a note or a calendar event.
    static bool hasAttributes(const ZVWTaskModel& task);
    // Whether tplReminderTimeList splits at "," into more than one part.
    static bool hasMultipleReminderTimes(const ZVWTaskModel& task);

    // The completion toggle: a tap (recorded every time) starts it unless one is under way.
    void checkboxTapped() const;
    void throttledToggle() const;
    void toggleCompletion() const;
    void toggleRepeatingTask() const;
    void toggleSingleTask() const;

    const State& state() const { return *state_; }

private:
    std::shared_ptr<ZVWTaskModel> task_;
    std::shared_ptr<State> state_;
};

}  // namespace quillet
