#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Store/ObjectContext.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/ViewFwd.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// The detail screen of a task that is not a habit: title, date line, attribute icons, note, subtasks that can be
// ticked, and a button that marks the task done or undone (a plain toggle: no roll-over). Every change is saved in
// the view context and then sent to the phone. Everything runs on the main queue.
struct TaskDetailView {
    static constexpr std::string_view viewName = "TaskDetailView";

    std::shared_ptr<ZVWTaskModel> task;
    std::function<void()> dismiss;                            // closes the screen
    std::shared_ptr<Platform::Store::ObjectContext> context;  // the store's view context

    // One subtask row; a tap toggles the subtask.
    struct OptionRow {
        static constexpr std::string_view viewName = "OptionRow";

        std::shared_ptr<Platform::Store::ObjectContext> context;
        std::shared_ptr<ZVWSubTaskModel> subtask;
        std::shared_ptr<ZVWTaskModel> task;

        Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
        // Queued on the view context: records the event, toggles, saves and sends the parent task.
        void toggleSubtask() const;
    };

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    void recordAppearance() const;
    void toggleDone() const;
};

// The attribute icons of a task: reminders (two kinds), subtasks, repeat, attachments, note, calendar event.
struct DynamicIconButtonRow {
    static constexpr std::string_view viewName = "DynamicIconButtonRow";

    std::shared_ptr<ZVWTaskModel> task;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    // The image names of the icons shown, in order.
    std::vector<std::string> iconNames() const;
};

// One attribute icon: the app's image, 16 x 16, tinted.
struct IconView {
    static constexpr std::string_view viewName = "IconView";

    std::string image;
    Platform::UI::Color color;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The detail screen's date line: day and month in the order of "currentDateFormat" (0 the locale's own order,
// 1 "dd/MM", otherwise "MM/dd"), then " h:mm a" when the time is included, in the device's locale and zone.
std::string taskDetailDateText(int64_t seconds, bool includeTime);
// 0, 1 or 2 from "currentDateFormat".
int detailDateFormatIndex();

}  // namespace quillet
