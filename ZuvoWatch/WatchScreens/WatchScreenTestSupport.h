#pragma once

// Test helpers of the watch's screens: the watch's environment with the app's interface set up, stored tasks,
// the screens shown in a screen host, and what was recorded and sent.

#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/ScreenHost.h"
#include "Platform/UI/ViewQuery.h"
#include "Platform/WatchKit/InterfaceController.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchTestSupport.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"

namespace quillet::testing {

// A 45 mm watch's screen, in points.
inline constexpr Platform::UI::Size kWatchScreen{198, 242};

// What one transfer to the phone carried: the createTimes of its added and updated tasks.
struct SentTasks {
    std::vector<int64_t> added;
    std::vector<int64_t> updated;
    bool operator==(const SentTasks&) const = default;
};

class WatchScreensEnvironment : public WatchEnvironment {
public:
    WatchScreensEnvironment() {
        Platform::WatchKit::Application::shared().setRootInterfaceController(
            std::make_shared<Platform::WatchKit::InterfaceController>());
        Platform::WatchKit::setTextInputResponder(nullptr);
        Platform::WatchKit::InterfaceDevice::current().clearPlayedHaptics();
    }
    ~WatchScreensEnvironment() {
        settle();
        Platform::WatchKit::setTextInputResponder(nullptr);
        Platform::WatchKit::Application::shared().setRootInterfaceController(nullptr);
    }

    // Waits until the screens' work, delayed steps included, has run.
    static void settle() { WatchWork::waitUntilSettled(std::chrono::seconds(30)); }

    // Runs the work on the main queue, where the screens run, and waits for it (not for what it sets off).
    template <typename F>
    static auto onMain(F&& work) -> decltype(work()) {
        std::packaged_task<decltype(work())()> task(std::forward<F>(work));
        auto result = task.get_future();
        Platform::DispatchQueue::main().async([&task] { task(); });
        return result.get();
    }

    // Saves a task (with its rule and subtasks) through a background context; returns it as the view context
    // holds it.
    std::shared_ptr<ZVWTaskModel> addTask(const ZVWTaskValues& values,
                                          std::optional<ZVWRepeatConditionValues> rule = std::nullopt,
                                          const std::vector<ZVWSubTaskValues>& subtasks = {}) {
        auto background = context();
        auto task = background->insert<ZVWTaskModel>();
        task->update([&](ZVWTaskValues& v) { v = values; });
        if (rule) {
            auto r = background->insert<ZVWRepeatConditionModel>();
            r->update([&](ZVWRepeatConditionValues& v) { v = *rule; });
            task->setRepeatCondition(r);
        }
        std::vector<std::shared_ptr<ZVWSubTaskModel>> children;
        for (const auto& s : subtasks) {
            auto child = background->insert<ZVWSubTaskModel>();
            child->update([&](ZVWSubTaskValues& v) { v = s; });
            children.push_back(child);
        }
        if (!children.empty()) task->setSubTaskList(children);
        background->save();
        settle();
        return viewTask(values.createTime);
    }

    static std::shared_ptr<ZVWTaskModel> viewTask(int64_t createTime) {
        auto request = ZVWTaskModel::fetchRequest();
        request.predicate = Platform::Store::key("createTime") == createTime;
        auto found = persistentContainer()->viewContext()->fetch(request);
        return found.empty() ? nullptr : found.front();
    }

    // The stored task of that createTime, read through a new context.
    static std::optional<ZVWTaskValues> storedTask(int64_t createTime) {
        auto request = ZVWTaskModel::fetchRequest();
        request.predicate = Platform::Store::key("createTime") == createTime;
        auto found = persistentContainer()->newBackgroundContext()->fetch(request);
        if (found.empty()) return std::nullopt;
        return found.front()->values();
    }

    // The names of the recorded usage events, oldest first.
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& e : persistentContainer()->newBackgroundContext()->fetch(WatchBuriedTable::fetchRequest())) {
            names.push_back(e->values().eventName.value_or(""));
        }
        return names;
    }

    // The tasks of every transfer queued for the phone and not yet delivered, in order.
    std::vector<SentTasks> sentTasks() const {
        std::vector<SentTasks> out;
        for (const auto& transfer : watchSession->outstandingUserInfoTransfers()) {
            auto found = transfer.find("WATCH_UPDATETASK");
            if (found == transfer.end() || !found->second.get<std::string>()) continue;
            auto json = nlohmann::json::parse(*found->second.get<std::string>());
            SentTasks sent;
            for (const auto& t : json["addedTasks"]) sent.added.push_back(t["createTime"].get<int64_t>());
            for (const auto& t : json["updatedTasks"]) sent.updated.push_back(t["createTime"].get<int64_t>());
            out.push_back(sent);
        }
        return out;
    }

    static std::vector<Platform::WatchKit::HapticType> haptics() {
        return Platform::WatchKit::InterfaceDevice::current().playedHaptics();
    }

    // A screen host for the view at the watch's size.
    static Platform::UI::ScreenHost host(Platform::UI::View root) {
        return Platform::UI::ScreenHost(std::move(root), kWatchScreen, Platform::UI::EnvironmentValues::fromEnvironment(),
                                        [] { settle(); });
    }
};

}  // namespace quillet::testing
