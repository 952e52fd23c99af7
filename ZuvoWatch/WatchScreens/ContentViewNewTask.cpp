// A new task from the watch: the plus button, the system text input, and the task it makes.

#include "Platform/Foundation/Console.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchScreens/ContentView.h"
#include "ZuvoWatch/WatchScreens/ContentViewState.h"

namespace quillet {

using Platform::Console::log;

// Takes a tap on the plus button through to a stored task that the phone is then sent. The click
// is recorded only once a root controller is found, so a tap without one leaves no event. The
// answer arrives in a callback that holds a copy of the view sharing state_; creation then runs
// through the context's perform, and the phone is sent the task only after the save succeeds.
void ContentView::presentNewTaskInput() const {
    auto controller = Platform::WatchKit::Application::shared().rootInterfaceController();
    if (!controller) {
        log("控制器获取失败");
        return;
    }
    recordWatchEvent("watch_taskcreate_click", *state_->viewContext);
    auto self = *this;
    controller->presentTextInputController({}, Platform::WatchKit::TextInputMode::allowEmoji,
                                           [self](const Platform::WatchKit::TextInputResults& results) {
                                               self.handleNewTaskInput(results);
                                           });
}

// Only the first result counts: if it is missing or empty the failure haptic plays, even when a
// second one has text. Two spaces are not empty, so they become a title.
void ContentView::handleNewTaskInput(const Platform::WatchKit::TextInputResults& results) const {
    if (results && !results->empty()) {
        const auto& first = results->front().text;
        if (first && !first->empty()) {
            auto self = *this;
            // The title is copied into the block because first refers into results, which may be
            // gone when the block runs.
            state_->viewContext->perform([self, title = *first] { self.createTask(title); });
            return;
        }
    }
    Platform::WatchKit::InterfaceDevice::current().play(Platform::WatchKit::HapticType::failure);
}

void ContentView::createTask(const std::string& title) const {
    auto& context = *state_->viewContext;
    auto task = context.insert<ZVWTaskModel>();
    auto rule = context.insert<ZVWRepeatConditionModel>();
    const auto& category = state_->selectedCategory;
    task->update([&](ZVWTaskValues& v) {
        v.title = title;
        v.createTime = roundedNowMilliseconds();
        v.triggerTime = roundedNowSeconds();
        v.updateTime = roundedNowSeconds();
        v.categoryName = category;
        // Without a category the id is -1; with one, only the name is set and the entity's default
        // id stays.
        if (!category) v.categoryId = -1;
        v.reminderTypeList = std::string();
        v.isOnlyDay = true;
        v.mediaListCount = 0;
        v.notesJson = std::string();
        v.eventID = std::string();
    });
    rule->update([](ZVWRepeatConditionValues& v) {
        v.repeatType = 0;
        v.intervalCount = 1;
        v.onlyWorkDay = false;
        v.repeatWeeklyString = std::string();
        v.endType = 0;
        v.endCounts = 2;
        v.endDate = 0;
        v.repeatMonthType = 0;
        v.lastDay = false;
        v.dayIndex = 0;
        v.weekInMonth = std::string();
    });
    task->setRepeatCondition(rule);
    try {
        context.save();
    } catch (const Platform::Error& e) {
        log("Failed to save task: " + e.description);
        return;
    }
    log("Task saved");
    syncAddedTaskToPhone(*task);
}

}  // namespace quillet
