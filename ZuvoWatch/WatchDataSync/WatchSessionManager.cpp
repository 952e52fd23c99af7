/*
 * Receives the phone's transfers and hands them to the merges, the message manager or the
 * settings, and queues the watch's own changes for the phone. The session calls the delegate
 * methods, which pass to handleMessage() or handleUserInfo(); the latter picks a branch by key,
 * and chunked payloads go through receiveChunk() and assembleChunks() before they join the full
 * sync. Outgoing tasks go through transferUserInfoToPhone(), while live messages have their own
 * retry chain. The session pointer and the chunk buffer are shared between threads, each behind
 * its own mutex.
 */
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"

#include <unicode/utf8.h>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "ZuvoWatch/WatchDataSync/Base64.h"
#include "ZuvoWatch/WatchDataSync/FullSyncPayload.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "ZuvoWatch/WatchDataSync/WireNumbers.h"

namespace quillet {

namespace {

using Platform::Connectivity::ActivationState;
using Platform::Connectivity::Session;
using Platform::Console::log;

// Counts resends, not sends: a message that keeps failing is tried four times in all.
constexpr int kMaxRetries = 3;
// A payload's console description is cut after this many bytes.
constexpr size_t kDescriptionBytes = 300;
// A chunked payload larger than this is dropped rather than held in memory.
constexpr size_t kMaxChunkedPayloadBytes = 256 * 1024 * 1024;

// Callers treat null as "absent or of another type" alike. The pointer leads into the dictionary,
// so it must not outlive it.
template <typename T>
const T* valueOf(const Platform::Connectivity::Dictionary& d, const char* key) {
    auto found = d.find(key);
    return found == d.end() ? nullptr : found->second.get<T>();
}

// U8_NEXT moves i past one character and sets c negative at an ill-formed sequence. Empty text
// passes. The length fits int32_t because a joined payload is limited to kMaxChunkedPayloadBytes,
// 268435456 bytes.
bool isUTF8(const std::string& text) {
    int32_t i = 0;
    auto length = static_cast<int32_t>(text.size());
    while (i < length) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) return false;
    }
    return true;
}

// A console description that stops growing at kDescriptionBytes: what does not fit is cut, at a character's
// start, and marked with an ellipsis, and nothing past the cut is visited.
class Description {
public:
    bool full() const { return full_; }
    void add(std::string_view text) {
        if (full_) return;
        if (out_.size() + text.size() <= kDescriptionBytes) {
            out_ += text;
            return;
        }
        // The text is longer than the room left, so text[keep] is in range. Stepping back over
        // continuation bytes avoids splitting a character: with 299 bytes written and a two-byte
        // "é" to add, keep goes from 1 to 0. The ellipsis comes on top of the 300 bytes.
        size_t keep = kDescriptionBytes - out_.size();
        while (keep > 0 && (static_cast<uint8_t>(text[keep]) & 0xc0) == 0x80) --keep;
        out_ += text.substr(0, keep);
        out_ += "…";
        full_ = true;
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool full_ = false;
};

// Declared ahead because the two overloads call each other for nested values.
void describe(const Platform::Connectivity::Dictionary& dictionary, Description& out);

void describe(const Platform::PropertyValue& value, Description& out) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out.add(v ? "1" : "0");
            } else if constexpr (std::is_same_v<T, int64_t>) {
                out.add(std::to_string(v));
            } else if constexpr (std::is_same_v<T, double>) {
                out.add(std::to_string(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.add(Platform::Console::abbreviated(v));
            } else if constexpr (std::is_same_v<T, Platform::PropertyValue::Data>) {
                out.add("<" + std::to_string(v.size()) + " bytes>");
            } else if constexpr (std::is_same_v<T, Platform::Date>) {
                out.add(std::to_string(v.seconds()));
            } else if constexpr (std::is_same_v<T, Platform::PropertyValue::Array>) {
                out.add("(");
                // Stops once the description is full, so a long array costs no more than the part
                // that is shown.
                for (size_t i = 0; i < v.size() && !out.full(); ++i) {
                    if (i) out.add(", ");
                    describe(v[i], out);
                }
                out.add(")");
            } else {
                describe(v, out);
            }
        },
        value.storage());
}

// {"a": 1} gives "{ a = 1; }" and an empty dictionary "{}". Once the text is full, the remaining
// add() calls do nothing, so a cut description has no closing brace.
void describe(const Platform::Connectivity::Dictionary& dictionary, Description& out) {
    out.add("{");
    for (auto entry = dictionary.begin(); entry != dictionary.end() && !out.full(); ++entry) {
        out.add(" ");
        out.add(Platform::Console::abbreviated(entry->first));
        out.add(" = ");
        describe(entry->second, out);
        out.add(";");
    }
    out.add(dictionary.empty() ? "}" : " }");
}

}  // namespace

std::string describeDictionary(const Platform::Connectivity::Dictionary& dictionary) {
    Description out;
    describe(dictionary, out);
    return out.take();
}

// Setup cannot happen in the constructor: weak_from_this() is empty until a shared_ptr owns the
// object, and the session would get no delegate.
std::shared_ptr<WatchSessionManager> WatchSessionManager::make() {
    auto manager = std::shared_ptr<WatchSessionManager>(new WatchSessionManager());
    manager->setupSession();
    return manager;
}

std::shared_ptr<WatchSessionManager> WatchSessionManager::shared() {
    // The pointer lives on the heap so that no destructor runs at exit while other threads may
    // still use the manager.
    static auto* manager = new std::shared_ptr<WatchSessionManager>(make());
    return *manager;
}

int64_t WatchSessionManager::currentDateFormat() const {
    return watchStandardDefaults()->integer(kCurrentDateFormatKey);
}

int64_t WatchSessionManager::currentTimeFormat() const {
    return watchStandardDefaults()->integer(kCurrentTimeFormatKey);
}

int64_t WatchSessionManager::CurrentSortType() const {
    return watchStandardDefaults()->integer(kCurrentSortTypeKey);
}

std::shared_ptr<Session> WatchSessionManager::session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

void WatchSessionManager::setupSession() {
    auto session = Session::defaultSession();
    if (!session) return;
    {
        // The session and its buffer change together under the lock. The lock ends before the
        // calls below, since a callback that asks for session() on this thread would otherwise
        // deadlock.
        std::lock_guard lock(mutex_);
        session_ = session;
        chunks_ = chunkBufferOf(session);
    }
    // The delegate is set before activation so that the activation result has a receiver. It is
    // passed as a weak pointer, so the delegate link does not keep the manager alive.
    session->setDelegate(weak_from_this());
    session->activate();
}

void WatchSessionManager::logActivationState(ActivationState state) {
    switch (state) {
        case ActivationState::notActivated:
            log("WCSession Watch未激活");
            break;
        case ActivationState::inactive:
            log("WCSession Watch未活跃");
            break;
        case ActivationState::activated:
            log("WCSession Watch已成功激活");
            break;
        default:
            log("未知的 WCSession Watch激活状态");
            break;
    }
}

void WatchSessionManager::sessionActivationDidComplete(Session&, ActivationState state,
                                                       const std::optional<Platform::Error>&) {
    logActivationState(state);
}

void WatchSessionManager::sessionDidReceiveMessage(Session&, const Dictionary& message, const ReplyHandler&) {
    handleMessage(message);
}

void WatchSessionManager::sessionDidReceiveUserInfo(Session&, const Dictionary& userInfo) {
    handleUserInfo(userInfo);
}

void WatchSessionManager::handleMessage(const Dictionary& message) {
    if (const auto* text = valueOf<std::string>(message, "message")) messageManager_->setReceivedMessage(*text);
    log(describeDictionary(message));
}

// The list holds weak pointers, so it keeps neither sessions nor buffers alive; expired pairs are
// cleared on each call. A buffer lasts as long as some manager holds it, and until then another
// manager of the same session gets that same one.
std::shared_ptr<WatchSessionManager::ChunkBuffer> WatchSessionManager::chunkBufferOf(
    const std::shared_ptr<Session>& session) {
    static std::mutex mutex;
    static std::vector<std::pair<std::weak_ptr<Session>, std::weak_ptr<ChunkBuffer>>> buffers;
    std::lock_guard lock(mutex);
    std::erase_if(buffers, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
    for (const auto& [owner, buffer] : buffers) {
        if (owner.lock() == session) return buffer.lock();
    }
    auto buffer = std::make_shared<ChunkBuffer>();
    buffers.emplace_back(session, buffer);
    return buffer;
}

// With a total of 3, chunks 0, 1 and 2 raise the count to 3 and the third call returns the
// payload. If chunk 1 is lost, chunk 2 finds a count of 1, and everything collected is dropped
// until another chunk 0 arrives.
std::optional<std::string> WatchSessionManager::receiveChunk(int64_t index, int64_t total,
                                                             std::optional<std::string> bytes) {
    if (!bytes) return std::nullopt;  // a chunk that is not Base64 is dropped; the next one is then out of sequence
    std::shared_ptr<ChunkBuffer> buffer;
    {
        // The pointer is copied and mutex_ released before the buffer's own lock is taken, so
        // joining a large chunk does not hold up session().
        std::lock_guard lock(mutex_);
        buffer = chunks_;
    }
    std::lock_guard lock(buffer->mutex);
    auto& received = buffer->receivedChunks;
    auto& expected = buffer->totalChunksExpected;
    // Reads the counters, so it has to be called before drop() clears them.
    auto unfinished = [&] {
        return received == 0 ? std::string()
                             : "（已收到 " + std::to_string(received) + "/" + std::to_string(expected) + " 片）";
    };
    auto drop = [&] {
        // Swapping with an empty string gives the memory back; clear() would normally keep the
        // capacity, which can be many megabytes.
        std::string().swap(buffer->payload);
        received = 0;
        expected = 0;
    };
    // A chunk 0 with a total of zero or less does not start a payload; it falls to the branch
    // below and is dropped as out of sequence.
    if (index == 0 && total >= 1) {
        if (received > 0) log("⚠️ 新的分片传输开始，已丢弃未完成的分片数据" + unfinished());
        drop();
        expected = total;
        // The phone cuts a payload into slices of one size: room for all of them, when that is not beyond reason.
        if (uint64_t(total) <= kMaxChunkedPayloadBytes / std::max<size_t>(bytes->size(), 1)) {
            // The product cannot overflow, as the check divides instead of multiplying. For 1 MiB
            // slices the limit is 256: a total of 4 reserves 4 MiB, a total of 300 reserves
            // nothing and is stopped by the size check when chunk 256 arrives.
            buffer->payload.reserve(size_t(total) * bytes->size());
        }
    } else if (received == 0 || total != expected || index != received) {
        log("❌ 分片顺序错误：收到第 " + std::to_string(index) + " 片（共 " + std::to_string(total) +
            " 片），已丢弃未完成的分片数据" + unfinished());
        drop();
        return std::nullopt;
    }
    if (buffer->payload.size() + bytes->size() > kMaxChunkedPayloadBytes) {
        log("❌ 分片数据过大，已丢弃");
        drop();
        return std::nullopt;
    }
    buffer->payload += *bytes;
    if (++received != expected) return std::nullopt;
    // The payload is moved out first, then drop() puts the buffer back to its empty state; a
    // moved-from string has no guaranteed content.
    std::string payload = std::move(buffer->payload);
    drop();
    return payload;
}

// The order of the branches decides when a transfer carries several known keys: the first match
// handles it and returns. Most paths end in settle(), even for unknown data, so the home screen
// refreshes; a malformed chunk returns without it.
void WatchSessionManager::handleUserInfo(const Dictionary& userInfo) {
    log("📲 接收到用户数据: " + describeDictionary(userInfo));
    auto settle = [] { postRefreshContentView(); };
    if (const auto* chunked = valueOf<bool>(userInfo, "is_chunked"); chunked && *chunked) {
        const auto* data = valueOf<std::string>(userInfo, "chunk_data");
        const auto* index = valueOf<int64_t>(userInfo, "chunk_index");
        const auto* total = valueOf<int64_t>(userInfo, "total_chunks");
        if (!data || !index || !total) {
            log("❌ 分片数据格式错误");
            return;
        }
        if (auto payload = receiveChunk(*index, *total, Base64::decode(*data))) {
            // Moved to a global queue so that checking a large payload does not hold up the thread
            // that delivers transfers. The captured self keeps the manager alive until then.
            WatchWork::async(Platform::DispatchQueue::global(),
                             [self = shared_from_this(), payload = std::move(*payload)]() mutable {
                                 self->assembleChunks(std::move(payload));
                             });
        }
        return settle();
    }
    if (const auto* text = valueOf<std::string>(userInfo, "processed_data")) {
        messageManager_->processFullSyncJSON(*text);
        return settle();
    }
    if (userInfo.count("PHONE_UPDATETASK")) {
        handlePhoneUpdateTask(userInfo);
        return settle();
    }
    if (const auto* text = valueOf<std::string>(userInfo, "processed_data_category")) {
        handleCategoryPayload(*text);
        return settle();
    }
    for (const char* key : {kCurrentTimeFormatKey, kCurrentDateFormatKey, kCurrentSortTypeKey}) {
        // The first key holding an integer is stored and ends the search.
        if (const auto* value = valueOf<int64_t>(userInfo, key)) {
            watchStandardDefaults()->set(key, *value);
            return settle();
        }
    }
    std::string keys;
    for (const auto& [key, value] : userInfo) keys += (keys.empty() ? "" : ",") + key;
    log("⚠️ 收到未知类型数据: " + keys);
    settle();
}

void WatchSessionManager::handlePhoneUpdateTask(const Dictionary& userInfo) {
    std::optional<SyncResponseModel> response;
    // One value that is not a string rejects the whole transfer, even if the task text itself is
    // valid.
    bool allTexts = std::all_of(userInfo.begin(), userInfo.end(),
                                [](const auto& entry) { return entry.second.template is<std::string>(); });
    const std::string* text = allTexts ? valueOf<std::string>(userInfo, "PHONE_UPDATETASK") : nullptr;
    if (text) response = decodeWatchDocument<SyncResponseModel>(*text);
    if (!response) {
        log("❌ 数据格式错误");
        return;
    }
    PayloadJSON json(*text);
    std::vector<ZVWatchCacheModel> tasks;
    for (auto [list, key] :
         {std::pair{&response->addedTasks, "addedTasks"}, {&response->updatedTasks, "updatedTasks"}}) {
        for (size_t i = 0; i < list->size(); ++i) {
            auto& task = (*list)[i];
            if (task.createTime == 0) continue;
            const char* listKey = key;
            // Rejected records are passed over rather than erased, so i remains the record's index
            // in the JSON text and json.at() finds the matching source. The task is moved only
            // after the check has read it.
            if (taskWithinRange(task, [&] { return json.at({listKey, i}); })) tasks.push_back(std::move(task));
        }
    }
    if (tasks.empty()) {
        log("⚠️ 无有效同步数据");
        return;
    }
    auto context = persistentContainer()->newBackgroundContext();
    // The closure owns the context and the tasks, because both must live until the merge runs on
    // the context's queue.
    WatchWork::perform(*context, [context, tasks = std::move(tasks)] { mergeIncrementalTasks(tasks, *context); });
}

void WatchSessionManager::handleCategoryPayload(const std::string& text) {
    auto document = decodeWatchDocument<ZVWatchCategoryCacheModelArrModel>(text);
    if (!document) {
        log("反序列化失败");
        return;
    }
    PayloadJSON json(text);
    std::vector<ZVWatchCategoryCacheModel> categories;
    for (size_t i = 0; i < document->widgetModelArr.size(); ++i) {
        auto& category = document->widgetModelArr[i];
        // A category with a field out of range is logged and left out; the others are still
        // merged.
        if (auto field = fieldBeyondRange(category, [&] { return json.at({"widgetModelArr", i}); })) {
            logRecordBeyondRange("分类", *field, category.categoryName);
            continue;
        }
        categories.push_back(std::move(category));
    }
    auto view = persistentContainer()->viewContext();
    // Waits for the merge, which lets the closure borrow categories by reference and puts the
    // refresh posted by handleUserInfo() after the merged data.
    view->performAndWait([&] { mergeCategories(categories, *view); });
}

// Runs on a global queue and then hops to the main queue for the sync. Bytes that are not valid
// UTF-8 end here. The closure holds the message manager itself, so it does not need this object to
// survive.
void WatchSessionManager::assembleChunks(std::string payload) {
    if (!isUTF8(payload)) return;
    WatchWork::async(Platform::DispatchQueue::main(), [manager = messageManager_, text = std::move(payload)]() mutable {
        manager->processFullSyncJSON(std::move(text));
    });
}

void WatchSessionManager::sendMessageWithRetry(const Dictionary& message) {
    auto session = this->session();
    if (!session || session->activationState() != ActivationState::activated) {
        log("错误：WCSession未激活");
        return;
    }
    // The counter is shared by pointer because each attempt copies its closure; a plain integer
    // would start again in every copy.
    sendMessageAttempt(message, std::make_shared<std::atomic<int>>(0), kMaxRetries);
}

void WatchSessionManager::sendMessageAttempt(const Dictionary& message,
                                             const std::shared_ptr<std::atomic<int>>& retryCount, int maxRetries) {
    auto session = this->session();
    if (!session) return;
    // Both callbacks hold the token, so it lasts until the session has released the two of them.
    auto inFlight = WatchWork::token();
    session->sendMessage(
        message, [inFlight](Dictionary) {},
        [self = shared_from_this(), retryCount, maxRetries, message, inFlight](const Platform::Error& error) {
            self->handleSendFailure(error, retryCount, maxRetries, message);
        });
}

// Failures one to three raise the counter to 1, 2 and 3 and each schedules a resend after
// retryDelaySeconds; the fourth finds 3 < 3 false and logs the final error. At the default of 2
// seconds the waits add up to 6.
void WatchSessionManager::handleSendFailure(const Platform::Error& error,
                                            const std::shared_ptr<std::atomic<int>>& retryCount, int maxRetries,
                                            const Dictionary& message) {
    if (*retryCount < maxRetries) {
        int count = ++*retryCount;
        log("第" + std::to_string(count) + "次重试...");
        WatchWork::asyncAfter(Platform::DispatchQueue::global(), retryDelaySeconds,
                              [self = shared_from_this(), retryCount, maxRetries, message] {
                                  self->sendMessageAttempt(message, retryCount, maxRetries);
                              });
        return;
    }
    log("最终发送失败: " + error.description);
    log("错误域: " + error.domain);
    log("错误代码: " + std::to_string(error.code));
    log("用户信息: {description = " + error.description + "}");
}

void postRefreshContentView() {
    // Queued rather than posted directly, so observers run on the main queue and after the
    // caller's current work there.
    WatchWork::async(Platform::DispatchQueue::main(),
                     [] { Platform::NotificationCenter::defaultCenter().post(kRefreshContentViewNotification); });
}

namespace {

struct TransferObserver {
    std::mutex mutex;
    std::function<void(const Platform::Connectivity::Dictionary&)> observer;
};

TransferObserver& transferObserver() {
    // Never destroyed, so a transfer during exit still finds a valid mutex.
    static auto* observer = new TransferObserver();
    return *observer;
}

}  // namespace

void setPhoneTransferObserver(std::function<void(const Platform::Connectivity::Dictionary&)> observer) {
    std::lock_guard lock(transferObserver().mutex);
    transferObserver().observer = std::move(observer);
}

bool transferUserInfoToPhone(const Platform::Connectivity::Dictionary& userInfo) {
    // Called for its effect: the first use creates the manager, which activates the session.
    // Without it a transfer could be queued before any activation.
    WatchSessionManager::shared();
    auto session = Session::defaultSession();
    if (!session || !session->transferUserInfo(userInfo)) return false;
    std::function<void(const Platform::Connectivity::Dictionary&)> observer;
    {
        // The observer is copied and called outside the lock, so it may itself call
        // setPhoneTransferObserver() without a deadlock. It hears of a dictionary after the
        // session has accepted it.
        std::lock_guard lock(transferObserver().mutex);
        observer = transferObserver().observer;
    }
    if (observer) observer(userInfo);
    return true;
}

void syncUpdatedTaskToPhone(const ZVWTaskModel& task) {
    // The wire model is built now, on the caller's thread: the reference may be gone when the main
    // queue runs the closure, and later edits must not slip into this push.
    WatchWork::async(Platform::DispatchQueue::main(), [wire = makeWireModel(task)] {
        sendSyncResponseToPhone({.addedTasks = {}, .updatedTasks = {wire}});
    });
}

void syncAddedTaskToPhone(const ZVWTaskModel& task) {
    // Built before the hop as in syncUpdatedTaskToPhone(), but placed in addedTasks.
    WatchWork::async(Platform::DispatchQueue::main(), [wire = makeWireModel(task)] {
        sendSyncResponseToPhone({.addedTasks = {wire}, .updatedTasks = {}});
    });
}

}  // namespace quillet
