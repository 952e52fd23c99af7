#include "Hosts/quillet-phone/PhoneHost.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "Platform/Connectivity/Session.h"
#include "Platform/Connectivity/SocketTransport.h"
#include "Platform/Foundation/Files.h"
#include "ZuvoWatch/WatchDataSync/Base64.h"

namespace quillet::hosts {

namespace {

using Platform::Connectivity::Dictionary;
using Platform::Connectivity::Session;

constexpr uint64_t kMaxDocumentBytes = 256 * 1024 * 1024;

std::string readDocument(const std::filesystem::path& path) {
    auto bytes = Platform::Files::readCapped(path, kMaxDocumentBytes);
    if (!bytes) throw std::invalid_argument("cannot read " + path.string() + " (missing, unreadable or over 256 MiB)");
    return *bytes;
}

nlohmann::ordered_json valueJSON(const Platform::PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Platform::PropertyValue::Data>) {
                return {{"data", Base64::encode(std::string_view(reinterpret_cast<const char*>(v.data()), v.size()))}};
            } else if constexpr (std::is_same_v<T, Platform::Date>) {
                return {{"date", v.timeIntervalSince1970}};
            } else if constexpr (std::is_same_v<T, Platform::PropertyValue::Array>) {
                nlohmann::ordered_json array = nlohmann::ordered_json::array();
                for (const auto& item : v) array.push_back(valueJSON(item));
                return array;
            } else if constexpr (std::is_same_v<T, Dictionary>) {
                return dictionaryJSON(v);
            } else {
                return v;
            }
        },
        value.storage());
}

// Prints the events of the phone's session, one JSON line each, and keeps what ending the run depends on.
class PhoneDelegate : public Platform::Connectivity::SessionDelegate {
public:
    explicit PhoneDelegate(std::ostream& out) : out_(out) {}

    void print(const nlohmann::ordered_json& line) {
        std::lock_guard lock(mutex_);
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    }
    void sessionDidReceiveMessage(Session&, const Dictionary& message, const ReplyHandler& reply) override {
        print({{"event", "message"}, {"message", dictionaryJSON(message)}});
        if (reply) reply({});
    }
    void sessionDidReceiveUserInfo(Session&, const Dictionary& userInfo) override {
        print({{"event", "userInfo"}, {"userInfo", dictionaryJSON(userInfo)}});
    }
    // A peer dropped for a fault: a frame refused, or a peer that stalled.
    void sessionLinkDidFail(Session&, const Platform::Connectivity::LinkFault& fault) override {
        bool rejected = fault.kind == Platform::Connectivity::LinkFault::Kind::rejectedFrame;
        print({{"event", rejected ? "rejected" : "dropped"}, {"reason", fault.reason}});
    }
    void sessionDidFinishUserInfoTransfer(Session&, const Dictionary& userInfo) override {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        for (const auto& [key, value] : userInfo) keys.push_back(key);
        print({{"event", "delivered"}, {"keys", keys}});
    }
    void sessionReachabilityDidChange(Session& session) override {
        bool reachable = session.isReachable();
        print({{"event", reachable ? "connected" : "disconnected"}});
        {
            std::lock_guard lock(mutex_);
            if (reachable) {
                met_ = true;
            } else if (met_) {
                left_ = true;
            }
        }
        changed_.notify_all();
    }

    // Waits until the watch, having been connected, has gone.
    void waitForDeparture() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return left_; });
        left_ = false;
    }

private:
    std::ostream& out_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool met_ = false;
    bool left_ = false;
};

}  // namespace

nlohmann::ordered_json dictionaryJSON(const Dictionary& dictionary) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : dictionary) object[key] = valueJSON(value);
    return object;
}

std::vector<Dictionary> chunkTransfers(const std::string& text, size_t chunkSize) {
    if (chunkSize == 0) throw std::invalid_argument("the chunk size must be at least 1 byte");
    std::vector<Dictionary> chunks;
    auto total = static_cast<int64_t>((text.size() + chunkSize - 1) / chunkSize);
    for (int64_t index = 0; index < total; ++index) {
        chunks.push_back({{"is_chunked", true},
                          {"chunk_data", Base64::encode(std::string_view(text).substr(index * chunkSize, chunkSize))},
                          {"chunk_index", index},
                          {"total_chunks", total}});
    }
    return chunks;
}

std::vector<Dictionary> phoneTransfers(const PhonePlan& plan) {
    std::vector<Dictionary> transfers;
    if (plan.timeFormat) transfers.push_back({{"currentTimeFormat", *plan.timeFormat}});
    if (plan.dateFormat) transfers.push_back({{"currentDateFormat", *plan.dateFormat}});
    if (plan.sortType) transfers.push_back({{"CurrentSortType", *plan.sortType}});
    if (plan.categories) transfers.push_back({{"processed_data_category", readDocument(*plan.categories)}});
    if (plan.fullSync) {
        auto text = readDocument(*plan.fullSync);
        if (text.size() > plan.chunkSize) {
            for (auto& chunk : chunkTransfers(text, plan.chunkSize)) transfers.push_back(std::move(chunk));
        } else {
            transfers.push_back({{"processed_data", text}});
        }
    }
    if (plan.update) transfers.push_back({{"PHONE_UPDATETASK", readDocument(*plan.update)}});
    return transfers;
}

void servePhone(const std::filesystem::path& socket, const PhonePlan& plan, std::ostream& out) {
    auto transfers = phoneTransfers(plan);
    auto delegate = std::make_shared<PhoneDelegate>(out);
    auto session = Session::make(Platform::Connectivity::SocketTransport::listen(socket), {});
    session->setDelegate(delegate);
    // Everything is queued before the link starts, so the watch finds the whole plan waiting.
    for (auto& transfer : transfers) {
        if (!session->transferUserInfo(std::move(transfer))) throw std::invalid_argument("a transfer is too large");
    }
    session->activate();
    delegate->print({{"event", "listening"}, {"socket", socket.string()}, {"transfers", transfers.size()}});
    if (plan.message) {
        session->waitUntilReachable(std::chrono::hours(24 * 365));
        session->sendMessage({{"message", *plan.message}}, nullptr, nullptr);
    }
    for (;;) {
        delegate->waitForDeparture();
        if (session->outstandingUserInfoTransfers().empty()) break;
    }
    session->setDelegate({});
}

}  // namespace quillet::hosts
