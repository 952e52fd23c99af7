// quillet-watch: runs the watch app with its own store, linked to a phone over a socket.
#include <algorithm>
#include <iostream>
#include <map>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-watch/WatchHost.h"
#include "Hosts/quillet-watch/WatchScreenCommands.h"

namespace {

// The checks of the cards, "1,0,1"; throws CLI::ValidationError for anything else.
std::vector<bool> parseSlots(const std::string& text) {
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

}  // namespace

int main(int argc, char** argv) {
    using quillet::hosts::WatchAction;
    CLI::App app{"quillet-watch: the watch app, its store and its link to the phone"};
    quillet::hosts::HostOptions options;
    quillet::hosts::addGlobalOptions(app, options);
    std::optional<std::string> store;
    app.add_option("--store", store, "the watch's directory: its store and settings (default: a per-user directory)");
    app.require_subcommand(1);

    auto* sync = app.add_subcommand("sync", "run the app linked to the phone until their exchange settles");
    std::string phone;
    double timeout = 60;
    sync->add_option("--phone", phone, "the phone's socket (see quillet-phone serve)")->required();
    sync->add_option("--timeout", timeout, "give up after this many seconds")->capture_default_str();
    auto* tasks = app.add_subcommand("tasks", "print the stored tasks");
    bool sorted = false;
    tasks->add_flag("--sorted", sorted, "the home list: listed tasks by section, in the phone's sort order");
    auto* categories = app.add_subcommand("categories", "print the stored categories");
    auto* events = app.add_subcommand("events", "print the usage-event log");
    auto* edit = app.add_subcommand("edit", "change a task as the screens do and queue it for the phone");
    int64_t createTime = 0;
    std::optional<std::string> title;
    std::optional<bool> finished;
    edit->add_option("--create-time", createTime, "the task's createTime")->required();
    edit->add_option("--title", title, "a new title");
    edit->add_option("--finished", finished, "true or false");

    auto* screen = app.add_subcommand("screen", "print a screen's resolved view tree");
    std::string screenName;
    std::optional<int64_t> screenTask;
    const std::map<std::string, quillet::hosts::WatchScreenName> screens = {
        {"home", quillet::hosts::WatchScreenName::home},
        {"detail", quillet::hosts::WatchScreenName::detail},
        {"checkin", quillet::hosts::WatchScreenName::checkin},
        {"categories", quillet::hosts::WatchScreenName::categories}};
    screen->add_option("name", screenName, "home, detail, checkin or categories")
        ->required()
        ->check(CLI::IsMember({"home", "detail", "checkin", "categories"}));
    screen->add_option("--create-time", screenTask, "the task of the detail and check-in screens");

    // The user's actions; each may link to the phone, which then takes what the action sent.
    WatchAction action;
    std::optional<std::string> actionPhone;
    std::string slots;
    bool all = false, cancel = false, save = false;
    std::vector<CLI::App*> actions;
    auto addAction = [&](const char* name, const char* description, WatchAction::Kind kind) {
        auto* command = app.add_subcommand(name, description);
        command->add_option("--phone", actionPhone, "the phone's socket: it takes what the action sends");
        command->add_option("--timeout", timeout, "give up waiting for the phone after this many seconds")
            ->capture_default_str();
        command->parse_complete_callback([&action, kind] { action.kind = kind; });
        actions.push_back(command);
        return command;
    };
    auto* tapCheckbox =
        addAction("tap-checkbox", "tap a task's check box on the home list", WatchAction::Kind::tapCheckbox);
    tapCheckbox->add_option("--create-time", action.createTime, "the task's createTime")->required();
    auto* collapse = addAction("collapse", "tap a home section's collapse button", WatchAction::Kind::collapse);
    collapse->add_option("--section", action.section, "the section: 0 previous, 1 today, 2 future, 3 done today")
        ->required();
    auto* pick = addAction("pick-category", "choose a category in the category list", WatchAction::Kind::pickCategory);
    auto* pickName = pick->add_option("--name", action.category, "the category's name");
    auto* pickAll = pick->add_flag("--all", all, "the row \"All\"");
    pickName->excludes(pickAll);
    pick->require_option(1);
    auto* newTask = addAction("new-task", "tap the plus button and enter a text", WatchAction::Kind::newTask);
    auto* text = newTask->add_option("--text", action.text, "the text entered");
    auto* cancelFlag = newTask->add_flag("--cancel", cancel, "dismiss the text input");
    text->excludes(cancelFlag);
    newTask->add_option("--category", action.category, "choose this category first");
    auto* checkIn =
        addAction("check-in", "check a habit's reminder times in, then Save or Complete", WatchAction::Kind::checkIn);
    checkIn->add_option("--create-time", action.createTime, "the habit's createTime")->required();
    checkIn->add_option("--slots", slots, "the checks wanted, card by card: 1,0,1")->required();
    auto* saveFlag = checkIn->add_flag("--save", save, "press Save");
    auto* completeFlag = checkIn->add_flag("--complete", action.complete, "press Complete");
    saveFlag->excludes(completeFlag);
    auto* toggleDone = addAction("toggle-done", "press a task's or habit's done/undone button on its detail screen",
                                 WatchAction::Kind::toggleDone);
    toggleDone->add_option("--create-time", action.createTime, "the task's createTime")->required();
    auto* toggleSubtask =
        addAction("toggle-subtask", "tap a subtask on its task's detail screen", WatchAction::Kind::toggleSubtask);
    toggleSubtask->add_option("--create-time", action.createTime, "the task's createTime")->required();
    toggleSubtask->add_option("--index", action.subtask, "the subtask's row, from 0")->required();

    try {
        app.parse(argc, argv);
        if (*checkIn) {
            action.slots = parseSlots(slots);
            if (save == action.complete) throw CLI::ValidationError("check-in", "give --save or --complete");
        }
        if (*newTask && !action.text && !cancel) throw CLI::ValidationError("new-task", "give --text or --cancel");
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    try {
        quillet::hosts::applyHostOptions(options, /*isExtension*/ false);
    } catch (const std::exception& e) {
        std::cerr << "quillet-watch: " << e.what() << std::endl;
        return 2;
    }
    bool acting = std::any_of(actions.begin(), actions.end(), [](const CLI::App* a) { return a->parsed(); });
    try {
        std::filesystem::path directory = store ? std::filesystem::path(*store) : quillet::hosts::defaultWatchStore();
        std::optional<std::filesystem::path> socket;
        if (*sync) socket = phone;
        if (acting && actionPhone) socket = *actionPhone;
        quillet::hosts::configureWatch(directory, socket);
        auto wait = std::chrono::milliseconds(static_cast<int64_t>(timeout * 1000));
        if (*sync) quillet::hosts::printJSON(quillet::hosts::syncWithPhone(wait));
        if (*tasks) quillet::hosts::printJSON(quillet::hosts::listTasks(sorted));
        if (*categories) quillet::hosts::printJSON(quillet::hosts::listCategories());
        if (*events) quillet::hosts::printJSON(quillet::hosts::listEvents());
        if (*edit) quillet::hosts::printJSON(quillet::hosts::editTask(createTime, title, finished));
        if (*screen) quillet::hosts::printJSON(quillet::hosts::showWatchScreen(screens.at(screenName), screenTask));
        if (acting)
            quillet::hosts::printJSON(quillet::hosts::performWatchAction(action, actionPhone.has_value(), wait));
        quillet::hosts::finishWatch();
    } catch (const std::invalid_argument& e) {
        std::cerr << "quillet-watch: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillet-watch: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
