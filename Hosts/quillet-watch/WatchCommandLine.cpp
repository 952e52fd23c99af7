/*
 * Declares the commands and options of the watch program and runs the chosen one. Parsing writes
 * straight into the member fields; the user actions share one WatchAction, whose kind is set when
 * their command has been parsed. run() then checks the phone's socket, configures the watch, calls
 * the function of the one parsed command and lets the remaining work finish before it returns the
 * document. The order matters, since the commands read the session and directories that the
 * configuring step sets up.
 */
#include "Hosts/quillet-watch/WatchCommandLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "Hosts/quillet-watch/WatchHost.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Store/StoreError.h"

namespace quillet::hosts {

namespace {

// The checks of the cards, "1,0,1"; throws CLI::ValidationError for anything else.
std::vector<bool> parseSlots(const std::string& text) {
    // For "1,0,1" the commas are at 1 and 3, so the pieces start at 0, 2 and 4 and give true,
    // false, true. An empty text or a trailing comma leaves an empty piece, which is refused, so
    // the result has at least one entry.
    std::vector<bool> slots;
    size_t start = 0;
    for (;;) {
        auto comma = text.find(',', start);
        auto piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (piece != "0" && piece != "1") throw CLI::ValidationError("--slots", "a list of 1 and 0, like 1,0,1");
        slots.push_back(piece == "1");
        if (comma == std::string::npos) return slots;
        start = comma + 1;
    }
}

// These names must match the list the screen command checks its argument against: run() looks the
// name up with at(), which throws for one that is not here.
const std::map<std::string, WatchScreenName>& screenNames() {
    static const std::map<std::string, WatchScreenName> names = {{"home", WatchScreenName::home},
                                                                 {"detail", WatchScreenName::detail},
                                                                 {"checkin", WatchScreenName::checkin},
                                                                 {"categories", WatchScreenName::categories}};
    return names;
}

// The phone's socket must be there when the watch starts: a path that names something else, or nothing, is refused
// at once rather than waited on until the timeout.
void requirePhoneSocket(const std::filesystem::path& path) {
    // stat follows symbolic links, so a link that leads to a socket is accepted.
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0) {
        // Copied at once, because building the message below may change errno.
        int error = errno;
        throw std::invalid_argument("--phone " + path.string() + ": " +
                                    (error == ENOENT ? std::string("nothing is there (no phone serves on it)")
                                                     : std::string(std::strerror(error))));
    }
    if (S_ISSOCK(found.st_mode)) return;
    const char* what = S_ISDIR(found.st_mode)   ? "a directory"
                       : S_ISREG(found.st_mode) ? "a regular file"
                                                : "a special file";
    throw std::invalid_argument("--phone " + path.string() + " is " + what + ", not a socket");
}

}  // namespace

// The options keep references to this object's fields and the callbacks capture this, so the
// object must stay where it is from here on; the class is not copyable for that reason.
WatchCommandLine::WatchCommandLine() {
    // The watch keeps its own store and settings and draws on a watch's screen: no container, device preset or Mac.
    addGlobalOptions(app_, options_, {.container = false, .device = false, .mac = false});
    app_.add_option("--store", store_, "the watch's directory: its store and settings (default: a per-user directory)")
        ->type_name("DIR");
    // Exactly one command is taken, which makes the separate tests in run() exclude one another.
    app_.require_subcommand(1);

    sync_ = app_.add_subcommand("sync", "run the app linked to the phone until their exchange settles");
    sync_->add_option("--phone", syncPhone_, "the phone's socket (see quillet-phone serve)")->required();
    // The same field backs the --timeout of the actions. As one command is parsed at a time, they
    // cannot overwrite each other, and they share the default.
    sync_->add_option("--timeout", timeoutSeconds_, "give up after this many seconds")->capture_default_str();
    tasks_ = app_.add_subcommand("tasks", "print the stored tasks");
    tasks_->add_flag("--sorted", sorted_, "the home list: listed tasks by section, in the phone's sort order");
    categories_ = app_.add_subcommand("categories", "print the stored categories");
    events_ = app_.add_subcommand("events", "print the usage-event log");
    edit_ = app_.add_subcommand("edit", "change a task as the screens do and queue it for the phone");
    edit_->add_option("--create-time", editCreateTime_, "the task's createTime")->required();
    edit_->add_option("--title", editTitle_, "a new title");
    // The check narrows what the library would take for a bool: without it, spellings such as
    // "yes" or "1" would pass too.
    edit_->add_option("--finished", editFinished_, "true or false")->check(CLI::IsMember({"true", "false"}));

    screen_ = app_.add_subcommand("screen", "print a screen's resolved view tree");
    screen_->add_option("name", screenName_, "home, detail, checkin or categories")
        ->required()
        ->check(CLI::IsMember({"home", "detail", "checkin", "categories"}));
    screen_->add_option("--create-time", screenTask_, "the task of the detail and check-in screens");

    // Adds a command that acts as the user. Being in actions_ is what makes acting(),
    // phoneSocket() and action() recognise it; a command left out of that list would parse, but
    // run() would do nothing for it and return null.
    auto addAction = [this](const char* name, const char* description, WatchAction::Kind kind) {
        auto* command = app_.add_subcommand(name, description);
        command->add_option("--phone", actionPhone_, "the phone's socket: it takes what the action sends");
        command->add_option("--timeout", timeoutSeconds_, "give up waiting for the phone after this many seconds")
            ->capture_default_str();
        // This is a separate slot from callback(), which new-task and check-in set for their own
        // checks; setting the kind there would be undone when they replace it.
        command->parse_complete_callback([this, kind] { action_.kind = kind; });
        actions_.push_back(command);
        return command;
    };
    auto* tapCheckbox =
        addAction("tap-checkbox", "tap a task's check box on the home list", WatchAction::Kind::tapCheckbox);
    tapCheckbox->add_option("--create-time", action_.createTime, "the task's createTime")->required();
    auto* collapse = addAction("collapse", "tap a home section's collapse button", WatchAction::Kind::collapse);
    collapse->add_option("--section", action_.section, "the section: 0 previous, 1 today, 2 future, 3 done today")
        ->required();
    auto* pick = addAction("pick-category", "choose a category in the category list", WatchAction::Kind::pickCategory);
    auto* pickName = pick->add_option("--name", action_.category, "the category's name");
    auto* pickAll = pick->add_flag("--all", all_, "the row \"All\"");
    pickName->excludes(pickAll);
    pick->require_option(1);
    auto* newTask = addAction("new-task", "tap the plus button and enter a text", WatchAction::Kind::newTask);
    auto* text = newTask->add_option("--text", action_.text, "the text entered");
    // cancel_ is used only in the check below and is not part of the action: a dismissed input
    // reaches performWatchAction as an action without a text.
    auto* cancel = newTask->add_flag("--cancel", cancel_, "dismiss the text input");
    text->excludes(cancel);
    // Writes the same field as the --name of pick-category; the action's kind tells the two uses
    // apart.
    newTask->add_option("--category", action_.category, "choose this category first");
    newTask->callback([this] {
        if (!action_.text && !cancel_) throw CLI::ValidationError("new-task", "give --text or --cancel");
    });
    auto* checkIn =
        addAction("check-in", "check a habit's reminder times in, then Save or Complete", WatchAction::Kind::checkIn);
    checkIn->add_option("--create-time", action_.createTime, "the habit's createTime")->required();
    checkIn->add_option("--slots", slots_, "the checks wanted, card by card: 1,0,1")->required();
    auto* save = checkIn->add_flag("--save", save_, "press Save");
    auto* complete = checkIn->add_flag("--complete", action_.complete, "press Complete");
    save->excludes(complete);
    checkIn->callback([this] {
        // Runs after the options have been read, so slots_ is filled. A bad list throws a
        // validation error here and is reported as a command-line error, before the store is
        // touched.
        action_.slots = parseSlots(slots_);
        // Both being true is already ruled out by excludes, so equality here means that neither
        // was given.
        if (save_ == action_.complete) throw CLI::ValidationError("check-in", "give --save or --complete");
    });
    auto* toggleDone = addAction("toggle-done", "press a task's or habit's done/undone button on its detail screen",
                                 WatchAction::Kind::toggleDone);
    toggleDone->add_option("--create-time", action_.createTime, "the task's createTime")->required();
    auto* toggleSubtask =
        addAction("toggle-subtask", "tap a subtask on its task's detail screen", WatchAction::Kind::toggleSubtask);
    toggleSubtask->add_option("--create-time", action_.createTime, "the task's createTime")->required();
    toggleSubtask->add_option("--index", action_.subtask, "the subtask's row, from 0")->required();
}

std::optional<int> WatchCommandLine::parse(int argc, const char* const* argv) {
    return parseCommandLine(app_, argc, argv);
}

// Before a successful parse there may be no chosen command; the name is then empty.
std::string WatchCommandLine::command() const {
    auto chosen = app_.get_subcommands();
    return chosen.empty() ? std::string() : chosen.front()->get_name();
}

bool WatchCommandLine::acting() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const CLI::App* action) { return action->parsed(); });
}

// Only sync and the actions can name a phone. For the other commands the result is none, so what
// edit sends is left in the queue until a later run links to the phone.
std::optional<std::string> WatchCommandLine::phoneSocket() const {
    if (*sync_) return syncPhone_;
    if (acting()) return actionPhone_;
    return std::nullopt;
}

// The fields are complete only after parsing, so none is returned unless an action command was
// parsed.
std::optional<WatchAction> WatchCommandLine::action() const {
    if (!acting()) return std::nullopt;
    return action_;
}

nlohmann::ordered_json WatchCommandLine::run() const {
    try {
        // The default directory is worked out before configureWatch, which replaces the home
        // directory it is based on.
        std::filesystem::path directory = store_ ? std::filesystem::path(*store_) : defaultWatchStore();
        auto socket = phoneSocket();
        // Comes before configureWatch, so a wrong path is refused before any directory is created.
        if (socket) requirePhoneSocket(*socket);
        configureWatch(directory, socket ? std::optional<std::filesystem::path>(*socket) : std::nullopt);
        // Fractions of a second are kept down to the millisecond: 0.5 gives 500 ms, and anything
        // finer is cut off.
        auto wait = std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds_ * 1000));
        nlohmann::ordered_json out;
        if (*sync_) out = syncWithPhone(wait);
        if (*tasks_) out = listTasks(sorted_);
        if (*categories_) out = listCategories();
        if (*events_) out = listEvents();
        if (*edit_) out = editTask(editCreateTime_, editTitle_, editFinished_);
        if (*screen_) out = showWatchScreen(screenNames().at(screenName_), screenTask_);
        // The second argument tells the action whether a phone was named, that is, whether there
        // is one to wait for.
        if (acting()) out = performWatchAction(action_, actionPhone_.has_value(), wait);
        // Work that the command started may still be running; it is waited for while the process
        // is alive and before the document is handed back.
        finishWatch();
        return out;
    } catch (const Platform::Error& error) {
        // One process writes a store at a time: the other one holds the lock this one needs.
        if (error.domain == Platform::Store::kStoreErrorDomain &&
            error.code == static_cast<int64_t>(Platform::Store::StoreError::inUse)) {
            // Turned into the failure used for waits that ran out, keeping the store's own
            // description as the message.
            throw WaitFailure(error.description);
        }
        // Rethrown as it was, so other store errors and other domains keep their type and code.
        throw;
    }
}

}  // namespace quillet::hosts
