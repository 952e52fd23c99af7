/*
 * Builds the watch scene on the store's view context and wakes the link to the phone when the
 * scene becomes active. The platform asks for the window content first, then reports the home
 * screen's appearance and the scene's phases; a phase that differs from the last one reported runs
 * the handler. Going active sets up the shared session before the daily events and the wake-up
 * message go out. That message must first pass a check that turns it into JSON and measures its
 * bytes.
 */
#include "ZuvoWatch/WatchDataSync/ZuvoWatchApp.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"

namespace quillet {

namespace {

using Platform::Console::log;

Platform::Connectivity::Dictionary wakeUpMessage() {
    return {{"111111", std::string("111111")}};
}

// Recurses through arrays and dictionaries, so one unsupported value at any depth throws and fails
// the whole conversion.
nlohmann::json toJSON(const Platform::PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                // The JSON library would write NaN or infinity as null, so both are refused here
                // rather than changed silently.
                if (!std::isfinite(v)) throw std::invalid_argument("a number that is not finite");
                return v;
            } else if constexpr (std::is_same_v<T, Platform::PropertyValue::Array>) {
                nlohmann::json array = nlohmann::json::array();
                for (const auto& item : v) array.push_back(toJSON(item));
                return array;
            } else if constexpr (std::is_same_v<T, Platform::PropertyValue::Dictionary>) {
                nlohmann::json object = nlohmann::json::object();
                for (const auto& [key, item] : v) object[key] = toJSON(item);
                return object;
            } else {
                throw std::invalid_argument("a value JSON cannot hold (a date or data)");
            }
        },
        value.storage());
}

}  // namespace

std::shared_ptr<Platform::Store::ObjectContext> ZuvoWatch_Watch_AppApp::windowContent() {
    // The guard keeps a later build of the scene from replacing the manager.
    if (!watchConnectivityManager_) watchConnectivityManager_ = WatchSessionManager::make();
    return persistentContainer()->viewContext();
}

void ZuvoWatch_Watch_AppApp::onAppearAction() {
    WatchSessionManager::shared()->setupSession();
    recordWatchEvent("watch_open", *persistentContainer()->viewContext());
}

void ZuvoWatch_Watch_AppApp::setScenePhase(ScenePhase phase) {
    // An empty scenePhase_ means nothing was reported yet. Reporting the same phase twice in a row
    // counts as no change.
    bool changed = scenePhase_ && *scenePhase_ != phase;
    scenePhase_ = phase;
    if (changed) handleScenePhaseChange(phase);
}

void ZuvoWatch_Watch_AppApp::handleScenePhaseChange(ScenePhase phase) {
    switch (phase) {
        case ScenePhase::active:
            WatchSessionManager::shared()->setupSession();
            log("应用进入前台");
            dailySendAndCleanIfNeeded(*persistentContainer()->viewContext());
            sendWakeUpMessage();
            break;
        case ScenePhase::inactive:
            log("应用进入非活跃状态（如切换应用但未完全进入后台）");
            break;
        case ScenePhase::background:
            log("应用进入后台");
            break;
    }
}

void sendWakeUpMessage() {
    if (!isValidWatchMessage(wakeUpMessage())) {
        log("数据格式或大小不符合要求");
        return;
    }
    WatchSessionManager::shared()->sendMessageWithRetry(wakeUpMessage());
}

bool isValidWatchMessage(const Platform::Connectivity::Dictionary& message) {
    std::string json;
    try {
        // dump() throws on text that is not valid UTF-8, so the catch covers that as well as the
        // values toJSON refuses.
        json = toJSON(Platform::PropertyValue(message)).dump();
    } catch (const std::exception& e) {
        log(std::string("无效数据格式: ") + e.what());
        return false;
    }
    // size() counts UTF-8 bytes, not characters: {"111111":"111111"} is 19 bytes.
    return json.size() <= kMaxWatchMessageBytes;
}

}  // namespace quillet
