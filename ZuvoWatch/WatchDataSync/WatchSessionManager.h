#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Connectivity/Session.h"
#include "ZuvoWatch/WatchDataSync/MessageManager.h"

namespace quillet {

class ZVWTaskModel;

// The in-process notification the home screen refreshes on.
inline constexpr const char* kRefreshContentViewNotification = "RefreshContentView";

// The watch's end of the phone link: it activates the session and stays its delegate, joins chunked transfers,
// dispatches each transfer by its first recognised key to the merges or the settings, tells the home screen to
// refresh, and sends the wake-up message with retries.
//
// A chunked payload is joined only from the chunks of one transfer, in order (the session delivers transfers in
// the order sent): chunk 0 starts a new payload and drops an unfinished one; the next index of the same total
// continues it; any other chunk is out of sequence and drops the unfinished payload, each with a console line. As
// the chunks come in order, each is joined to the payload as it arrives (no chunk is kept apart, and the payload
// is never copied whole). The payload is complete with its last chunk; the buffer is taken and emptied at once,
// under its lock. Every manager
// of one session shares that session's buffer, so a payload whose chunks reach the app's two managers at launch
// is still joined whole.
class WatchSessionManager : public Platform::Connectivity::SessionDelegate,
                            public std::enable_shared_from_this<WatchSessionManager> {
public:
    using Dictionary = Platform::Connectivity::Dictionary;

    // A manager with its own message manager, which then sets up the session.
    static std::shared_ptr<WatchSessionManager> make();
    // The process-wide instance, made at first use and never released.
    static std::shared_ptr<WatchSessionManager> shared();

    // The display settings mirrored from the phone, in the watch's standard settings (0 when absent).
    int64_t currentDateFormat() const;
    int64_t currentTimeFormat() const;
    int64_t CurrentSortType() const;

    std::shared_ptr<MessageManager> messageManager() const { return messageManager_; }
    std::shared_ptr<Platform::Connectivity::Session> session() const;

    // Without a session on this device, nothing; otherwise makes this manager the delegate of the default session
    // and activates it (again).
    void setupSession();
    void logActivationState(Platform::Connectivity::ActivationState state);

    void handleMessage(const Dictionary& message);
    void handleUserInfo(const Dictionary& userInfo);
    void handlePhoneUpdateTask(const Dictionary& userInfo);
    void handleCategoryPayload(const std::string& text);
    // The bytes of a payload joined from its chunks: UTF-8 text goes to the full sync from the main queue.
    void assembleChunks(std::string payload);

    // Sends a live message when the session is activated, resending it after failures up to three times.
    void sendMessageWithRetry(const Dictionary& message);
    void sendMessageAttempt(const Dictionary& message, const std::shared_ptr<std::atomic<int>>& retryCount,
                            int maxRetries);
    void handleSendFailure(const Platform::Error& error, const std::shared_ptr<std::atomic<int>>& retryCount,
                           int maxRetries, const Dictionary& message);

    // The wait before a resend, in seconds.
    double retryDelaySeconds = 2.0;

    void sessionActivationDidComplete(Platform::Connectivity::Session&, Platform::Connectivity::ActivationState state,
                                      const std::optional<Platform::Error>&) override;
    void sessionDidReceiveMessage(Platform::Connectivity::Session&, const Dictionary& message,
                                  const ReplyHandler&) override;
    void sessionDidReceiveUserInfo(Platform::Connectivity::Session&, const Dictionary& userInfo) override;

private:
    WatchSessionManager() = default;
    // Joins a chunk's bytes (none: not Base64, dropped) by the rules above; returns the payload once its last
    // chunk is there.
    std::optional<std::string> receiveChunk(int64_t index, int64_t total, std::optional<std::string> bytes);

    std::shared_ptr<MessageManager> messageManager_ = MessageManager::make();
    struct ChunkBuffer {
        std::mutex mutex;
        std::string payload;         // the chunks received so far, joined
        int64_t receivedChunks = 0;  // how many
        int64_t totalChunksExpected = 0;
    };
    static std::shared_ptr<ChunkBuffer> chunkBufferOf(const std::shared_ptr<Platform::Connectivity::Session>& session);

    mutable std::mutex mutex_;
    std::shared_ptr<Platform::Connectivity::Session> session_;
    std::shared_ptr<ChunkBuffer> chunks_ = std::make_shared<ChunkBuffer>();
};

// Posts "RefreshContentView" from the main queue.
void postRefreshContentView();

// Obtains the shared session manager (which activates the session) and queues the dictionary for the phone as a
// user-info transfer, whatever the phone's reachability: the session delivers it in order once the phone is
// connected. False when nothing was queued (no session on this device, or it refused the transfer).
bool transferUserInfoToPhone(const Platform::Connectivity::Dictionary& userInfo);
// Tells the observer of every dictionary queued for the phone, on the queuing thread (hosts show what the user's
// actions sent). One observer at a time; none removes it.
void setPhoneTransferObserver(std::function<void(const Platform::Connectivity::Dictionary&)> observer);

// The pushes of a task changed or created on the watch, called by the screens after they save it.
void syncUpdatedTaskToPhone(const ZVWTaskModel& task);
void syncAddedTaskToPhone(const ZVWTaskModel& task);

// A dictionary as console lines show it: long texts (and keys) are cut after 200 characters, and the whole after
// 300 bytes, with an ellipsis; what is past the cut is never described.
std::string describeDictionary(const Platform::Connectivity::Dictionary& dictionary);

}  // namespace quillet
