#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Platform/Connectivity/WireFrame.h"
#include "Platform/Foundation/FileLock.h"

namespace quillet::Platform::Connectivity {

// The user-info transfers a session has queued and the peer has not yet confirmed, in order. With a directory
// they survive the process: one file per transfer ("<sequence>.transfer"), and the sender's instance id, which is
// new whenever the queue starts empty, so a peer never mistakes a new transfer for one it already had. Transfer
// files are written under a lock on "queue.lock" in the directory; under the same lock the queue removes, when it
// starts, the temporaries of writers that died (older than a minute).
class TransferQueue {
public:
    explicit TransferQueue(std::optional<std::filesystem::path> directory);

    const std::string& instance() const { return instance_; }
    // Adds a transfer and returns its sequence number; none when it cannot be stored.
    std::optional<uint64_t> push(const Dictionary& userInfo);
    // Removes a confirmed transfer; returns it, or none when it was not queued.
    std::optional<Dictionary> remove(uint64_t sequence);
    const std::map<uint64_t, Dictionary>& transfers() const { return transfers_; }

private:
    // The directory's lock, the directory made first; none when either fails.
    std::optional<FileLock> lock() const;
    std::filesystem::path fileFor(uint64_t sequence) const;

    std::optional<std::filesystem::path> directory_;
    std::string instance_;
    uint64_t next_ = 1;
    std::map<uint64_t, Dictionary> transfers_;
};

}  // namespace quillet::Platform::Connectivity
