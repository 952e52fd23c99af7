#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

inline constexpr const char* kMacWidgetSnapshotStateFileName = "ZVMacWidgetSnapshotState.json";
inline constexpr const char* kMacWidgetSnapshotLockFileName = "ZVMacWidgetSnapshot.lock";
inline constexpr const char* kMacWidgetSnapshotErrorDomain = "ZVMacWidgetSnapshot";
// The state is a few kilobytes; a larger file is not read (an error, as for any state that cannot be read).
inline constexpr uint64_t kMaxMacWidgetSnapshotStateBytes = 1024 * 1024;

// When the phone build runs on a Mac the extensions leave the phone app's documents alone and instead record,
// in a state file in the shared container, which documents are stale and which month views the month widget
// wants. Both operations are read-modify-write cycles of the state file under a process lock and then a
// blocking advisory write lock on the lock file, released on every path. The phone app consumes the state.
class ZVMacWidgetSnapshotCoordinator {
public:
    struct MonthDemand {
        std::string category;
        bool showCompleted = false;
        int64_t offset = 0;  // months from the current month

        bool operator==(const MonthDemand&) const = default;
    };

    struct State {
        std::string epoch;                            // renewed with every write
        std::map<std::string, std::string> requests;  // kept exactly as read
        std::set<std::string> dirtyFiles;
        std::optional<std::map<std::string, MonthDemand>> monthDemands;

        bool operator==(const State&) const = default;
        static State fresh();
    };

    // Without a directory every operation fails with "App Group is unavailable".
    explicit ZVMacWidgetSnapshotCoordinator(std::optional<std::filesystem::path> directory);

    // The process's coordinator over the app group's container as the system gives it (no fallback directory).
    static ZVMacWidgetSnapshotCoordinator& shared();

    // Writes the state with a new epoch and the dirty files, then runs apply inside both locks and returns its
    // result. Throws Platform::Error (the state file untouched and apply not run) when the state cannot be
    // locked, read, decoded or written; an error thrown by apply is passed on after the state was written.
    bool recordMutation(const std::vector<std::string>& dirtyFiles, const std::function<bool()>& apply);

    // Stores the demand for its category and show-completed pair; false (nothing written) when the same demand
    // is stored already. Throws as recordMutation does.
    bool registerMonthDemand(const std::string& category, bool showCompleted, int64_t offset,
                             const std::vector<std::string>& dirtyFiles);

    // "1|" or "0|" followed by the category.
    static std::string monthDemandKey(bool showCompleted, const std::string& category);

    static State loadSnapshotState(const std::filesystem::path& in);
    static void writeSnapshotState(const State& state, const std::filesystem::path& to);

    const std::optional<std::filesystem::path> directory;

private:
    template <typename Body>
    auto withSnapshotLock(Body body);
};

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
struct Codec<std::set<std::string>> {
    static Status decode(Input in, std::set<std::string>& out, Coding coding);
    static nlohmann::ordered_json encode(const std::set<std::string>& values);
};

template <>
inline constexpr auto fields<ZVMacWidgetSnapshotCoordinator::MonthDemand> =
    table(required("category", &ZVMacWidgetSnapshotCoordinator::MonthDemand::category),
          required("showCompleted", &ZVMacWidgetSnapshotCoordinator::MonthDemand::showCompleted),
          required("offset", &ZVMacWidgetSnapshotCoordinator::MonthDemand::offset));

template <>
inline constexpr auto fields<ZVMacWidgetSnapshotCoordinator::State> =
    table(required("epoch", &ZVMacWidgetSnapshotCoordinator::State::epoch),
          required("requests", &ZVMacWidgetSnapshotCoordinator::State::requests),
          required("dirtyFiles", &ZVMacWidgetSnapshotCoordinator::State::dirtyFiles),
          field("monthDemands", &ZVMacWidgetSnapshotCoordinator::State::monthDemands));

}  // namespace quillet::Platform::JSON
