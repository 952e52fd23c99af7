#pragma once

// Test helpers of the watch: a fixed environment with its own store and settings, a phone on an in-process link,
// and shorthands for wire tasks and stored tasks.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Connectivity/InProcessLink.h"
#include "Platform/Connectivity/Session.h"
#include "Platform/Connectivity/SessionTestSupport.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSyncModels.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "testing/TestEnvironment.h"

namespace quillet::testing {

// A fresh store and settings (under the test environment's root), and the watch's default session linked to a
// phone session in the same process; the link starts disconnected. Everything is undone when it goes away.
class WatchEnvironment {
public:
    WatchEnvironment() {
        environment.env().isExtension = false;
        watchSession = Platform::Connectivity::Session::make(link->firstEnd(), {});
        phoneSession = Platform::Connectivity::Session::make(link->secondEnd(), {});
        phoneSession->setDelegate(phone);
        phoneSession->activate();
        // The shared session manager of an earlier test holds an earlier session; this one is ready on its own.
        watchSession->activate();
        Platform::Connectivity::Session::setDefaultSession(watchSession);
    }
    ~WatchEnvironment() {
        settle();
        Platform::Connectivity::Session::setDefaultSession(nullptr);
    }
    WatchEnvironment(const WatchEnvironment&) = delete;
    WatchEnvironment& operator=(const WatchEnvironment&) = delete;

    // Waits until every hop of the watch's work has run.
    static void settle() {
        WatchWork::waitUntilIdle(std::chrono::seconds(30));
        Platform::DispatchQueue::main().waitUntilIdle();
    }
    // Connects the link and waits until both ends greeted each other.
    void connect() {
        link->connect();
        watchSession->waitUntilReachable(std::chrono::seconds(10));
        phoneSession->waitUntilReachable(std::chrono::seconds(10));
    }

    std::shared_ptr<Platform::Store::ObjectContext> context() { return persistentContainer()->newBackgroundContext(); }

    TestEnvironment environment;
    std::shared_ptr<Platform::Connectivity::InProcessLink> link = Platform::Connectivity::InProcessLink::make();
    std::shared_ptr<Platform::Connectivity::testing::RecordingDelegate> phone =
        std::make_shared<Platform::Connectivity::testing::RecordingDelegate>();
    std::shared_ptr<Platform::Connectivity::Session> watchSession;
    std::shared_ptr<Platform::Connectivity::Session> phoneSession;
};

inline ZVWatchCacheModel wireTask(int64_t createTime, int64_t updateTime, std::string title = "task") {
    ZVWatchCacheModel task;
    task.createTime = createTime;
    task.updateTime = updateTime;
    task.title = std::move(title);
    return task;
}

// The stored tasks, read through a new context, in the store's order.
inline std::vector<ZVWTaskValues> storedTasks() {
    std::vector<ZVWTaskValues> out;
    for (const auto& task : persistentContainer()->newBackgroundContext()->fetch(ZVWTaskModel::fetchRequest())) {
        out.push_back(task->values());
    }
    return out;
}

// "createTime:updateTime:title" of each stored task.
inline std::vector<std::string> storedSummary() {
    std::vector<std::string> out;
    for (const auto& v : storedTasks()) {
        out.push_back(std::to_string(v.createTime) + ":" + std::to_string(v.updateTime) + ":" + v.title.value_or("-"));
    }
    return out;
}

}  // namespace quillet::testing
