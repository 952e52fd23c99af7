#pragma once

#include <memory>
#include <optional>

#include "Platform/Connectivity/WireFrame.h"
#include "Platform/Store/ObjectContext.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"

namespace quillet {

enum class ScenePhase { active, inactive, background };

// The largest live message, in bytes of JSON.
inline constexpr size_t kMaxWatchMessageBytes = 262144;

// The watch app: one window scene on the store's view context, and the moments it wakes its link to the phone.
// The platform (a host, or a test) builds the scene, shows the home screen, and reports the scene's phase; all of
// it on the main queue.
class ZuvoWatch_Watch_AppApp {
public:
    ZuvoWatch_Watch_AppApp() = default;

    // The first build of the scene makes the app's own session manager (which activates the session) and loads the
    // store; the window's content works on the returned view context. The store stops the program (throws) when
    // it cannot be loaded.
    std::shared_ptr<Platform::Store::ObjectContext> windowContent();
    // When the home screen is first shown: the shared session manager takes the session, and "watch_open" is
    // recorded.
    void onAppearAction();
    // Reports the scene's phase; the handler runs for each change, not for the first value.
    void setScenePhase(ScenePhase phase);
    void handleScenePhaseChange(ScenePhase phase);

    std::shared_ptr<WatchSessionManager> watchConnectivityManager() const { return watchConnectivityManager_; }

private:
    std::shared_ptr<WatchSessionManager> watchConnectivityManager_;
    std::optional<ScenePhase> scenePhase_;
};

// Sends {"111111": "111111"} to the phone through the shared session manager, when it passes the size check.
void sendWakeUpMessage();
// Whether the dictionary serialises to JSON of at most 262144 bytes; false, after a console line, when a value
// cannot be written as JSON (a date, data, a number that is not finite).
bool isValidWatchMessage(const Platform::Connectivity::Dictionary& message);

}  // namespace quillet
