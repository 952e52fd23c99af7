#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Connectivity/WireFrame.h"

namespace quillet::hosts {

// What the phone sends the watch when it connects.
struct PhonePlan {
    std::optional<std::filesystem::path> fullSync;    // a task list document, sent as "processed_data"
    std::optional<std::filesystem::path> update;      // a SyncResponseModel document, sent as "PHONE_UPDATETASK"
    std::optional<std::filesystem::path> categories;  // a category list document ("processed_data_category")
    size_t chunkSize = 65536;  // a full sync longer than this many bytes goes in chunks of this size
    std::optional<int64_t> timeFormat, dateFormat, sortType;
    std::optional<std::string> message;  // a live message {"message": text} once the watch is reachable
};

// The transfers of a plan, in the order they are sent: the three settings, the categories, the full sync (whole
// or in chunks), the update. Each document is sent as it is, once it has the shape the watch reads for its key (see
// PhoneDocuments.h). Throws std::invalid_argument for a file that cannot be read or is not of that shape, naming
// the option, the file and the fault.
std::vector<Platform::Connectivity::Dictionary> phoneTransfers(const PhonePlan& plan);
// A text in chunk transfers: slices of its bytes, each in Base64, with its index and the total.
std::vector<Platform::Connectivity::Dictionary> chunkTransfers(const std::string& text, size_t chunkSize);

// A dictionary as compact JSON, written as it goes: texts, integers, reals, booleans, arrays and dictionaries as
// themselves, dates as {"date": seconds since 1970}, data as {"data": Base64}; invalid UTF-8 is replaced.
void writeDictionaryJSON(std::ostream& out, const Platform::Connectivity::Dictionary& dictionary);

// Listens on the socket, queues the plan's transfers, and prints one JSON line per event on out: "listening",
// "connected", "disconnected", every "message" and "userInfo" from the watch, every transfer the watch
// confirmed ("delivered"), and every peer dropped for a fault with its "reason": "rejected" for a frame refused,
// "dropped" for a peer that stalled or closed its connection inside a frame. Every connection is read on its own, with
// a read timeout, so none holds up another. Live messages that ask for an answer are answered with an empty dictionary.
// Returns once the watch has disconnected after taking everything queued for it. Throws Platform::Error when the socket
// cannot be used.
void servePhone(const std::filesystem::path& socket, const PhonePlan& plan, std::ostream& out);

}  // namespace quillet::hosts
