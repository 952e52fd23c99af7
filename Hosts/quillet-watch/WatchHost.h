#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet {
class ZVWTaskModel;
}

namespace quillet::Platform::Connectivity {
class Session;
}

namespace quillet::hosts {

// The watch's per-user directory when no --store is given: "$XDG_STATE_HOME/quillet/watch", or
// "~/.local/state/quillet/watch".
std::filesystem::path defaultWatchStore();

// Points the environment at the watch's directory (its settings under Library/Preferences, its store under
// Library/Application Support) and makes the default session: linked to the phone's socket when one is given,
// otherwise a phone that is away. Transfers for the phone wait in the directory until a sync delivers them.
void configureWatch(const std::filesystem::path& store, const std::optional<std::filesystem::path>& phoneSocket);

// Waits for the phone of the configured session to be reachable. When it does not answer within a second, says
// once on stderr that it waits for the phone at the configured socket. Throws WaitFailure when the phone does not
// answer within the timeout, and std::runtime_error as waitOnLink does.
void waitForPhone(Platform::Connectivity::Session& session, std::chrono::milliseconds timeout);

// Runs the app as the platform would: launch, show the home screen, become active (daily events, wake-up
// message), take everything the phone has queued, deliver everything queued for it, go to the background.
// Throws WaitFailure when the phone is not reachable or the exchange does not settle within the timeout, or
// std::runtime_error naming the fault when the link dropped the phone for one.
nlohmann::ordered_json syncWithPhone(std::chrono::milliseconds timeout);

// Runs one of the default session's waits until it holds or the timeout passes (false), in short steps; throws
// std::runtime_error naming the fault as soon as the link drops the phone for one (a frame the watch refused, a
// phone that stopped sending or closed the connection inside a frame).
bool waitOnLink(const std::function<bool(std::chrono::milliseconds)>& wait, std::chrono::milliseconds timeout);

// The stored tasks in store order, each as the watch sends it to the phone plus its home-list section; with sorted,
// the home list instead: tasks of status 0 by section, each section in the stored sort order, with the row texts.
nlohmann::ordered_json listTasks(bool sorted);
nlohmann::ordered_json listCategories();
nlohmann::ordered_json listEvents();
// Changes a stored task as the screens do (a newer update time), saves it and queues it for the phone. Throws
// std::invalid_argument when no task has that createTime.
nlohmann::ordered_json editTask(int64_t createTime, const std::optional<std::string>& title,
                                const std::optional<bool>& finished);

// A stored task as the watch sends it to the phone, with its home-list section; with rowTexts also its row texts
// (dateText, habitProgressText).
nlohmann::ordered_json storedTaskJSON(const ZVWTaskModel& task, bool rowTexts);

// Lets the work still in flight finish before the program ends.
void finishWatch();

}  // namespace quillet::hosts
