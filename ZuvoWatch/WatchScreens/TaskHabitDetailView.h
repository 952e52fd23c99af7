#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Store/ObjectContext.h"
#include "Platform/UI/ViewFwd.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// The detail screen of a habit: its picture, a fixed headline, its reminder times and one button. A habit with
// several reminder times is checked in slot by slot (the button opens the check-in screen); any other is
// completed or reopened directly. Everything runs on the main queue.
class TaskHabitDetailView {
public:
    static constexpr std::string_view viewName = "TaskHabitDetailView";

    // dismiss closes the screen.
    TaskHabitDetailView(std::shared_ptr<ZVWTaskModel> task, std::shared_ptr<Platform::Store::ObjectContext> context,
                        std::function<void()> dismiss);

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The texts of the valid reminder times, in list order.
    std::vector<std::string> reminderTimeTexts() const;
    // One entry of the reminder list: its digits read as seconds after dayStart (at most 86399), "HH:mm" for the
    // settings 0 and 1 of "currentTimeFormat", else "h:mm" with "a.m." or "p.m."; none when it holds no such
    // number.
    static std::optional<std::string> reminderTimeText(std::string_view piece, Platform::Date dayStart,
                                                       int64_t timeFormat);
    // Whether tplReminderTimeList splits at "," into more than one piece.
    bool hasSeveralReminderTimes() const;

    void recordAppearance() const;
    void toggleFinished() const;
    void completeAndClose() const;

    bool showCompletionDetail() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace quillet
