// quillet-watch: runs the watch app with its own store, linked to a phone over a socket.
#include <iostream>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-watch/WatchHost.h"

int main(int argc, char** argv) {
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    try {
        quillet::hosts::applyHostOptions(options, /*isExtension*/ false);
    } catch (const std::exception& e) {
        std::cerr << "quillet-watch: " << e.what() << std::endl;
        return 2;
    }
    try {
        std::filesystem::path directory = store ? std::filesystem::path(*store) : quillet::hosts::defaultWatchStore();
        quillet::hosts::configureWatch(directory, *sync ? std::optional<std::filesystem::path>(phone) : std::nullopt);
        if (*sync) {
            quillet::hosts::printJSON(
                quillet::hosts::syncWithPhone(std::chrono::milliseconds(static_cast<int64_t>(timeout * 1000))));
        }
        if (*tasks) quillet::hosts::printJSON(quillet::hosts::listTasks(sorted));
        if (*categories) quillet::hosts::printJSON(quillet::hosts::listCategories());
        if (*events) quillet::hosts::printJSON(quillet::hosts::listEvents());
        if (*edit) quillet::hosts::printJSON(quillet::hosts::editTask(createTime, title, finished));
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
