/*
 * Plays the phone's end of the link: it turns a plan into transfers, offers them on a socket and
 * reports what happens as JSON lines. Documents are read and checked before the socket is opened,
 * so a bad file ends the run with no watch involved. The session calls a delegate, which prints
 * under a mutex and records when the watch has come and gone; servePhone sleeps on that record and
 * ends once nothing is left in the queue. Payloads are streamed to the output piece by piece
 * instead of being built as one JSON tree.
 */
#include "Hosts/quillet-phone/PhoneHost.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "Hosts/quillet-phone/PhoneDocuments.h"
#include "Platform/Connectivity/Session.h"
#include "Platform/Connectivity/SocketTransport.h"
#include "Platform/Foundation/Files.h"
#include "ZuvoWatch/WatchDataSync/Base64.h"

namespace quillet::hosts {

namespace {

using Platform::Connectivity::Dictionary;
using Platform::Connectivity::Session;

// The message in readDocument states this limit in words, so the two must change together.
constexpr uint64_t kMaxDocumentBytes = 256 * 1024 * 1024;

// The document's text, once it is of the shape the watch reads for its kind.
std::string readDocument(const std::filesystem::path& path, PhoneDocument kind) {
    // An absent result covers every reason for failing to read, which is why the message lists
    // them all.
    auto bytes = Platform::Files::readCapped(path, kMaxDocumentBytes);
    if (!bytes) throw std::invalid_argument("cannot read " + path.string() + " (missing, unreadable or over 256 MiB)");
    if (auto fault = phoneDocumentFault(kind, *bytes)) {
        // The option is named because one command may give three files, and the path alone would
        // not tell which role the file was checked for.
        const char* option = kind == PhoneDocument::fullSync ? "--full"
                             : kind == PhoneDocument::update ? "--update"
                                                             : "--categories";
        throw std::invalid_argument(std::string(option) + " " + path.string() +
                                    ": not a document the phone sends: " + *fault);
    }
    // The bytes go out exactly as read, with a leading byte-order mark if the file has one.
    return *bytes;
}

// One scalar as a dump gives it, invalid UTF-8 replaced.
template <typename T>
void writeScalar(std::ostream& out, const T& value) {
    // The indent of -1 keeps the dump on one line, false leaves non-ASCII characters as UTF-8, and
    // the replace handler matters because the default one throws on invalid UTF-8.
    out << nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A text as a JSON string, escaped in pieces cut at character starts, so a long text is never copied whole.
void writeText(std::ostream& out, std::string_view text) {
    // This bounds the memory for escaping: one piece and its dump exist at a time, whatever the
    // length of the text.
    constexpr size_t kPiece = 64 * 1024;
    out << '"';
    while (!text.empty()) {
        size_t n = std::min(kPiece, text.size());
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to that
        // character's start. With "é" at bytes 65535 and 65536, n drops from 65536 to 65535 and
        // the next piece gets both bytes. Three steps are enough for a 4-byte character; the limit
        // also stops a run of stray continuation bytes from shrinking the piece further, and n
        // stays at least 1 so that the loop advances.
        for (size_t back = 0; n < text.size() && back < 3 && n > 1 && (uint8_t(text[n]) & 0xc0) == 0x80; ++back) --n;
        auto piece = nlohmann::ordered_json(std::string(text.substr(0, n)))
                         .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // The dump of a piece carries its own quotes; the first and last characters are dropped so
        // that the pieces join inside one pair.
        out.write(piece.data() + 1, static_cast<std::streamsize>(piece.size() - 2));
        text.remove_prefix(n);
    }
    out << '"';
}

// The branch is picked at compile time for each type the value can hold. Arrays call this function
// again and dictionaries go through writeDictionaryJSON, which calls back here, so nesting is
// followed by recursion.
void writeValue(std::ostream& out, const Platform::PropertyValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Platform::PropertyValue::Data>) {
                // Base64 in pieces of whole 3-byte groups joins to the Base64 of the whole.
                constexpr size_t kPiece = 3 * 16 * 1024;
                // 49152 bytes give 65536 Base64 characters without padding. Only the last piece
                // may end in "=", which would be invalid in the middle of the joined text.
                std::string_view bytes(reinterpret_cast<const char*>(v.data()), v.size());
                out << R"({"data":")";
                for (size_t at = 0; at < bytes.size(); at += kPiece) out << Base64::encode(bytes.substr(at, kPiece));
                out << R"("})";
            } else if constexpr (std::is_same_v<T, Platform::Date>) {
                out << R"({"date":)";
                writeScalar(out, v.timeIntervalSince1970);
                out << '}';
            } else if constexpr (std::is_same_v<T, Platform::PropertyValue::Array>) {
                out << '[';
                for (size_t i = 0; i < v.size(); ++i) {
                    if (i) out << ',';
                    writeValue(out, v[i]);
                }
                out << ']';
            } else if constexpr (std::is_same_v<T, Dictionary>) {
                writeDictionaryJSON(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writeText(out, v);
            } else {
                // What remains are the plain scalars, such as integers, reals and booleans.
                writeScalar(out, v);
            }
        },
        value.storage());
}

// Prints the events of the phone's session, one JSON line each, and keeps what ending the run depends on.
class PhoneDelegate : public Platform::Connectivity::SessionDelegate {
public:
    explicit PhoneDelegate(std::ostream& out) : out_(out) {}

    // The lock keeps a line whole when events come from different threads, and std::endl flushes
    // it so that a reader on a pipe sees the event at once.
    void print(const nlohmann::ordered_json& line) {
        std::lock_guard lock(mutex_);
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    }
    // {"event": event, key: the payload}, written as it goes: a payload of many items is never built as JSON.
    void printPayload(const char* event, const char* key, const Dictionary& payload) {
        std::lock_guard lock(mutex_);
        out_ << R"({"event":")" << event << R"(",")" << key << R"(":)";
        writeDictionaryJSON(out_, payload);
        out_ << '}' << std::endl;
    }
    void sessionDidReceiveMessage(Session&, const Dictionary& message, const ReplyHandler& reply) override {
        printPayload("message", "message", message);
        // The reply handler is empty when the sender wants no answer, and calling an empty one
        // would throw.
        if (reply) reply({});
    }
    void sessionDidReceiveUserInfo(Session&, const Dictionary& userInfo) override {
        printPayload("userInfo", "userInfo", userInfo);
    }
    // A peer dropped for a fault: a frame refused, or a peer that stalled or closed inside a frame.
    void sessionLinkDidFail(Session&, const Platform::Connectivity::LinkFault& fault) override {
        bool rejected = fault.kind == Platform::Connectivity::LinkFault::Kind::rejectedFrame;
        print({{"event", rejected ? "rejected" : "dropped"}, {"reason", fault.reason}});
    }
    void sessionDidFinishUserInfoTransfer(Session&, const Dictionary& userInfo) override {
        // Only the keys are printed, so confirming a large full sync still gives a short line.
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        for (const auto& [key, value] : userInfo) keys.push_back(key);
        print({{"event", "delivered"}, {"keys", keys}});
    }
    void sessionReachabilityDidChange(Session& session) override {
        bool reachable = session.isReachable();
        // This must come before the lock below: print takes the same mutex, which is not
        // recursive, so calling it with the lock held would deadlock.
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
        // Clearing the flag uses up this departure, so the next call waits for another one. A
        // departure that came before the call is still seen, because the flag stays set until
        // then.
        left_ = false;
    }

private:
    // Held by reference, so the stream must outlive the delegate.
    std::ostream& out_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool met_ = false;
    bool left_ = false;
};

}  // namespace

// Entries follow the dictionary's own iteration order. Keys are escaped like any other text.
void writeDictionaryJSON(std::ostream& out, const Dictionary& dictionary) {
    out << '{';
    for (auto entry = dictionary.begin(); entry != dictionary.end(); ++entry) {
        if (entry != dictionary.begin()) out << ',';
        writeText(out, entry->first);
        out << ':';
        writeValue(out, entry->second);
    }
    out << '}';
}

std::vector<Dictionary> chunkTransfers(const std::string& text, size_t chunkSize) {
    if (chunkSize == 0) throw std::invalid_argument("the chunk size must be at least 1 byte");
    std::vector<Dictionary> chunks;
    // Division rounded up: 10 bytes in chunks of 4 give (10 + 3) / 4 = 3 chunks of 4, 4 and 2
    // bytes. An empty text gives no chunks at all.
    auto total = static_cast<int64_t>((text.size() + chunkSize - 1) / chunkSize);
    for (int64_t index = 0; index < total; ++index) {
        // Slices are cut by bytes and may split a character, which Base64 carries unharmed. For
        // the last chunk substr stops at the end of the text.
        chunks.push_back({{"is_chunked", true},
                          {"chunk_data", Base64::encode(std::string_view(text).substr(index * chunkSize, chunkSize))},
                          {"chunk_index", index},
                          {"total_chunks", total}});
    }
    return chunks;
}

std::vector<Dictionary> phoneTransfers(const PhonePlan& plan) {
    std::vector<Dictionary> transfers;
    // A setting or document that the plan leaves out adds no transfer, so the list may be empty.
    if (plan.timeFormat) transfers.push_back({{"currentTimeFormat", *plan.timeFormat}});
    if (plan.dateFormat) transfers.push_back({{"currentDateFormat", *plan.dateFormat}});
    if (plan.sortType) transfers.push_back({{"CurrentSortType", *plan.sortType}});
    if (plan.categories)
        transfers.push_back({{"processed_data_category", readDocument(*plan.categories, PhoneDocument::categories)}});
    if (plan.fullSync) {
        auto text = readDocument(*plan.fullSync, PhoneDocument::fullSync);
        // The length is counted in bytes, and a text of exactly chunkSize bytes still goes whole.
        if (text.size() > plan.chunkSize) {
            for (auto& chunk : chunkTransfers(text, plan.chunkSize)) transfers.push_back(std::move(chunk));
        } else {
            transfers.push_back({{"processed_data", text}});
        }
    }
    if (plan.update) transfers.push_back({{"PHONE_UPDATETASK", readDocument(*plan.update, PhoneDocument::update)}});
    return transfers;
}

void servePhone(const std::filesystem::path& socket, const PhonePlan& plan, std::ostream& out) {
    auto transfers = phoneTransfers(plan);
    auto delegate = std::make_shared<PhoneDelegate>(out);
    auto session = Session::make(Platform::Connectivity::SocketTransport::listen(socket), {});
    // The delegate is set before activate, so it is in place for the first event.
    session->setDelegate(delegate);
    // Everything is queued before the link starts, so the watch finds the whole plan waiting.
    for (auto& transfer : transfers) {
        if (!session->transferUserInfo(std::move(transfer))) throw std::invalid_argument("a transfer is too large");
    }
    session->activate();
    // The transfers were moved from, but the vector keeps its length, so the count is still right.
    delegate->print({{"event", "listening"}, {"socket", socket.string()}, {"transfers", transfers.size()}});
    if (plan.message) {
        // The message is not queued like the transfers, so it has to wait for a connection; the
        // limit of a year stands for waiting without end.
        session->waitUntilReachable(std::chrono::hours(24 * 365));
        session->sendMessage({{"message", *plan.message}}, nullptr, nullptr);
    }
    for (;;) {
        delegate->waitForDeparture();
        // A watch that leaves with transfers still outstanding does not end the run: the loop
        // waits for it to connect again and leave once more.
        if (session->outstandingUserInfoTransfers().empty()) break;
    }
    // The delegate writes to the caller's stream, so it is detached before control goes back to
    // the caller.
    session->setDelegate({});
}

}  // namespace quillet::hosts
