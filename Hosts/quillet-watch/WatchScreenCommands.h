#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quillet::hosts {

// The screens `quillet-watch screen NAME` shows.
enum class WatchScreenName { home, detail, checkin, categories };

// One thing the user does on the watch's screens, as `quillet-watch` runs it.
struct WatchAction {
    enum class Kind { tapCheckbox, collapse, pickCategory, newTask, checkIn, toggleDone, toggleSubtask };
    Kind kind = Kind::tapCheckbox;
    std::optional<int64_t> createTime;    // the task of every action but collapse, pick-category and new-task
    int64_t section = 0;                  // collapse: the section's id
    std::optional<std::string> category;  // pick-category, new-task: a category name; none for "All"
    std::optional<std::string> text;      // new-task: the text entered; none dismisses the input
    std::vector<bool> slots;              // check-in: the checks wanted, by card
    bool complete = false;                // check-in: Complete instead of Save
    int64_t subtask = 0;                  // toggle-subtask: the row's position, from 0
};

// The watch's screen size in points (a 45 mm watch).
inline constexpr double kWatchScreenWidth = 198;
inline constexpr double kWatchScreenHeight = 242;

// Launches the app, shows the screen as the user reaches it (the detail and check-in screens of the task as its
// row opens them, the category list through the home screen's category button) and prints
// {"screen": type, "tree": the resolved tree}. Throws std::invalid_argument for an unknown createTime.
nlohmann::ordered_json showWatchScreen(WatchScreenName screen, std::optional<int64_t> createTime);

// Launches the app and does what the user does, on the screen where it is done; what that changes is saved and
// queued for the phone. With linked, the phone (the configured session) must be reachable within the timeout and
// takes everything queued before the command returns. Prints {"action", "screen": the screen on top afterwards,
// "sent": [every transfer queued for the phone, WATCH_UPDATETASK's JSON decoded], "haptics": [...], and "task"
// (the task afterwards) or "home" (the home list afterwards)}. Throws std::invalid_argument when the user could
// not do it (no such task, no such control on the screen) and WaitFailure when the phone does not answer.
nlohmann::ordered_json performWatchAction(const WatchAction& action, bool linked, std::chrono::milliseconds timeout);

}  // namespace quillet::hosts
