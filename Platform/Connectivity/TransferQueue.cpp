/*
 * Keeps transfers in a map ordered by sequence number and, given a directory, mirrors each one as
 * a file. Construction rebuilds the map from those files and settles the instance id and the next
 * number; after that the map answers every lookup and the files are only written or deleted. The
 * file lock guards the directory, not the members, so calls on one queue must not overlap.
 */
#include "Platform/Connectivity/TransferQueue.h"

#include <charconv>
#include <cstdio>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/UUID.h"

namespace quillet::Platform::Connectivity {

namespace {

constexpr const char* kSuffix = ".transfer";
constexpr const char* kInstanceFile = "instance";
// Held while a transfer file is written and while the queue is read at start.
constexpr const char* kLockFile = "queue.lock";
// A temporary of a transfer whose writer died is removed once it is this old.
constexpr std::chrono::seconds kStaleTemporaryAge{60};

std::optional<uint64_t> sequenceOf(const std::filesystem::path& file) {
    if (file.extension() != kSuffix) return std::nullopt;
    std::string stem = file.stem().string();
    uint64_t sequence = 0;
    auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), sequence);
    // The whole stem must be digits: "00000000000000000012.transfer" gives 12, "12a.transfer"
    // none. Zero is refused because numbering starts at 1.
    if (error != std::errc() || end != stem.data() + stem.size() || sequence == 0) return std::nullopt;
    return sequence;
}

}  // namespace

TransferQueue::TransferQueue(std::optional<std::filesystem::path> directory) : directory_(std::move(directory)) {
    if (!directory_) {
        instance_ = UUID::randomString();
        return;
    }
    // Held to the end of the constructor, so a push through another queue on this directory cannot
    // write a transfer during the read.
    auto lock = this->lock();
    if (lock) {
        Files::removeStaleTemporaries(
            *directory_, [](std::string_view target) { return target.ends_with(kSuffix); }, kStaleTemporaryAge);
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*directory_, ec)) {
        auto sequence = sequenceOf(entry.path());
        if (!sequence) continue;
        auto bytes = Files::readCapped(entry.path(), kMaxFrameBytes);
        auto userInfo = bytes ? decodeDictionary(*bytes) : std::nullopt;
        if (!userInfo) {
            // Kept for a person to look at, never sent half-read.
            Console::log("unreadable queued transfer set aside: " + entry.path().string());
            // The added suffix changes the extension, so sequenceOf skips the file at later
            // starts.
            std::filesystem::rename(entry.path(), entry.path().string() + ".unreadable", ec);
            continue;
        }
        transfers_.emplace(*sequence, std::move(*userInfo));
        // Directory order is unspecified, hence the maximum: files 3, 7 and 5 leave next_ at 8.
        next_ = std::max(next_, *sequence + 1);
    }
    auto stored = Files::readCapped(*directory_ / kInstanceFile, 64);
    // An empty queue numbers from 1 again, so keeping the old id would pair it with numbers
    // already used.
    if (!transfers_.empty() && stored && !stored->empty()) {
        instance_ = *stored;
    } else {
        instance_ = UUID::randomString();
        if (auto error = Files::createDirectories(*directory_)) {
            Console::log("cannot create the transfer queue " + directory_->string() + ": " + *error);
        } else {
            Files::writeAtomically(*directory_ / kInstanceFile, instance_);
        }
    }
}

std::optional<FileLock> TransferQueue::lock() const {
    // A value here is an error message, so true means failure.
    if (Files::createDirectories(*directory_)) return std::nullopt;
    return FileLock::acquire(*directory_ / kLockFile, {.mode = 0600});
}

std::filesystem::path TransferQueue::fileFor(uint64_t sequence) const {
    char name[32];
    // Twenty digits fit the largest uint64_t, and the padding makes names sort in numeric order.
    std::snprintf(name, sizeof name, "%020llu", static_cast<unsigned long long>(sequence));
    return *directory_ / (std::string(name) + kSuffix);
}

std::optional<uint64_t> TransferQueue::push(const Dictionary& userInfo) {
    uint64_t sequence = next_;
    if (directory_) {
        auto lock = this->lock();
        // Stored before next_ and the map change, so a failed push leaves both untouched and the
        // next call tries the same number.
        if (!lock || !Files::writeAtomically(fileFor(sequence), encodeDictionary(userInfo))) return std::nullopt;
    }
    ++next_;
    transfers_.emplace(sequence, userInfo);
    return sequence;
}

std::optional<Dictionary> TransferQueue::remove(uint64_t sequence) {
    auto found = transfers_.find(sequence);
    // A number confirmed twice ends here the second time, before any file is touched.
    if (found == transfers_.end()) return std::nullopt;
    if (directory_) {
        std::error_code ec;
        std::filesystem::remove(fileFor(sequence), ec);
    }
    // Moved out first, since erase destroys the entry.
    auto userInfo = std::move(found->second);
    transfers_.erase(found);
    return userInfo;
}

}  // namespace quillet::Platform::Connectivity
