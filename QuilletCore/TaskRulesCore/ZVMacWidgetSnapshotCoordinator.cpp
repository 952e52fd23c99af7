/*
 * Keeps a small state file in a shared container that records which snapshot files are out of date
 * and which months have been asked for. Every change runs as one locked cycle: take the process
 * mutex, then the file lock, load the state, change it, give it a new random epoch and write it
 * back atomically. Failures on the way are thrown as Platform::Error, while the bool results come
 * from the caller's own step or tell whether a demand was new.
 */
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/Foundation/UUID.h"

namespace quillet {

namespace {

constexpr const char* kPOSIXErrorDomain = "NSPOSIXErrorDomain";
constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
constexpr int64_t kFileReadUnknownError = 256;
constexpr int64_t kFileWriteUnknownError = 512;
constexpr int64_t kCoderReadCorruptError = 4864;

// One mutex serves all coordinators, whatever their container. It is not recursive, so code run
// under it must not call back into a coordinator's locked methods.
std::mutex& snapshotProcessLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

ZVMacWidgetSnapshotCoordinator::State ZVMacWidgetSnapshotCoordinator::State::fresh() {
    return {Platform::UUID::randomString(), {}, {}, std::nullopt};
}

ZVMacWidgetSnapshotCoordinator::ZVMacWidgetSnapshotCoordinator(std::optional<std::filesystem::path> directory)
    : directory(std::move(directory)) {}

ZVMacWidgetSnapshotCoordinator& ZVMacWidgetSnapshotCoordinator::shared() {
    // One coordinator per container the environment names: a process has one, tests switch containers. They are
    // kept until the process ends, as callers may hold them.
    static std::mutex mutex;
    // The map itself is never destroyed, so references stay valid even during static destruction.
    // An absent container is a key like any other; its coordinator exists, but its locked methods
    // throw.
    static auto* coordinators =
        new std::map<std::optional<std::filesystem::path>, std::unique_ptr<ZVMacWidgetSnapshotCoordinator>>();
    const auto& container = Platform::Environment::current().sharedContainer;
    std::lock_guard lock(mutex);
    auto& coordinator = (*coordinators)[container];
    if (!coordinator) coordinator = std::make_unique<ZVMacWidgetSnapshotCoordinator>(container);
    return *coordinator;
}

// The flag takes one character before the bar, so a category that contains a bar cannot collide
// with another key: completed "a|b" gives "1|a|b".
std::string ZVMacWidgetSnapshotCoordinator::monthDemandKey(bool showCompleted, const std::string& category) {
    return (showCompleted ? "1|" : "0|") + category;
}

// The return type is deduced from the body, so this definition has to stay above the methods that
// use it.
template <typename Body>
auto ZVMacWidgetSnapshotCoordinator::withSnapshotLock(Body body) {
    std::lock_guard processLock(snapshotProcessLock());
    if (!directory) throw Platform::Error(kMacWidgetSnapshotErrorDomain, 1, "App Group is unavailable");
    int errorNumber = 0;
    // Threads already wait at the mutex, so one thread of the process at a time asks for the file
    // lock. It is held until body returns or throws.
    auto fileLock =
        Platform::FileLock::acquire(*directory / kMacWidgetSnapshotLockFileName, {.mode = 0600}, nullptr, &errorNumber);
    if (!fileLock) throw Platform::Error(kPOSIXErrorDomain, errorNumber);
    return body(*directory);
}

ZVMacWidgetSnapshotCoordinator::State ZVMacWidgetSnapshotCoordinator::loadSnapshotState(
    const std::filesystem::path& in) {
    auto path = in / kMacWidgetSnapshotStateFileName;
    std::error_code ec;
    // The link itself is examined, not its target: a dangling link counts as present and fails in
    // the read below, rather than being taken for a first run. Only a missing file gives a fresh
    // state.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            throw Platform::Error(kCocoaErrorDomain, kFileReadUnknownError, ec.message());
        }
        return State::fresh();
    }
    auto bytes = Platform::Files::readCapped(path, kMaxMacWidgetSnapshotStateBytes);
    if (!bytes)
        throw Platform::Error(kCocoaErrorDomain, kFileReadUnknownError, "The snapshot state could not be read.");
    // A damaged state is an error, not a reason to start afresh, since the next write would then
    // erase the recorded dirty files.
    auto state = Platform::JSON::decode<State>(*bytes, Platform::JSON::Coding::keyed);
    if (!state) {
        throw Platform::Error(kCocoaErrorDomain, kCoderReadCorruptError,
                              "The snapshot state is not in the expected format.");
    }
    return *state;
}

void ZVMacWidgetSnapshotCoordinator::writeSnapshotState(const State& state, const std::filesystem::path& to) {
    if (!Platform::Files::writeAtomically(to / kMacWidgetSnapshotStateFileName, Platform::JSON::encodeString(state))) {
        throw Platform::Error(kCocoaErrorDomain, kFileWriteUnknownError, "The snapshot state could not be written.");
    }
}

// The files are marked dirty before apply runs. If apply fails or throws, the mark stays, so the
// error is on the side of a needless refresh; if the write fails, apply does not run at all.
bool ZVMacWidgetSnapshotCoordinator::recordMutation(const std::vector<std::string>& dirtyFiles,
                                                    const std::function<bool()>& apply) {
    return withSnapshotLock([&](const std::filesystem::path& container) {
        auto state = loadSnapshotState(container);
        state.epoch = Platform::UUID::randomString();
        state.dirtyFiles.insert(dirtyFiles.begin(), dirtyFiles.end());
        writeSnapshotState(state, container);
        return apply();
    });
}

bool ZVMacWidgetSnapshotCoordinator::registerMonthDemand(const std::string& category, bool showCompleted,
                                                         int64_t offset, const std::vector<std::string>& dirtyFiles) {
    return withSnapshotLock([&](const std::filesystem::path& container) {
        auto state = loadSnapshotState(container);
        auto key = monthDemandKey(showCompleted, category);
        MonthDemand demand{category, showCompleted, offset};
        if (state.monthDemands) {
            auto stored = state.monthDemands->find(key);
            // Repeating a stored demand changes nothing: no write, no new epoch, and dirtyFiles is
            // ignored. The offset is not part of the key, so going from offset 0 to 1 replaces the
            // entry.
            if (stored != state.monthDemands->end() && stored->second == demand) return false;
        }
        if (!state.monthDemands) state.monthDemands.emplace();
        (*state.monthDemands)[key] = demand;
        state.epoch = Platform::UUID::randomString();
        state.dirtyFiles.insert(dirtyFiles.begin(), dirtyFiles.end());
        writeSnapshotState(state, container);
        return true;
    });
}

}  // namespace quillet

namespace quillet::Platform::JSON {

// Reads a list of strings, in which order and duplicates do not matter. On failure out keeps its
// old value.
Status Codec<std::set<std::string>>::decode(Input in, std::set<std::string>& out, Coding coding) {
    auto& v = in.value;
    std::vector<std::string> values;
    Status status = detail::decodeValue(v, values, coding, 0);
    if (status == Status::ok) out = {values.begin(), values.end()};
    return status;
}

// A set iterates in sorted order, so equal sets always give the same text.
nlohmann::ordered_json Codec<std::set<std::string>>::encode(const std::set<std::string>& values) {
    return nlohmann::ordered_json(values);
}

}  // namespace quillet::Platform::JSON
