/*
 * Maps the command line of the share host to one ShareRequest and one ShareAction, and hands both
 * to runShare. The constructor binds the options to members, parse fills them, and run reads them,
 * so run is meant to follow a parse that returned no status.
 */
#include "Hosts/quillet-share/ShareCommandLine.h"

#include <chrono>
#include <tuple>

#include "Hosts/quillet-share/ShareItemsFile.h"

namespace quillet::hosts {

ShareCommandLine::ShareCommandLine() {
    // The share extension reads nothing in the container and asks nothing of a Mac.
    addGlobalOptions(app_, options_, {.container = false, .mac = false});
    // The pointer is kept so that --items can exclude this option; giving both is a parse error.
    auto* text = app_.add_option("--text", text_, "share this text (one item with one plain-text attachment)");
    app_.add_option("--items", itemsFile_, "share the input items described in this JSON file")->excludes(text);
    app_.add_option("--appearance", appearance_, "the appearance: light or dark (default light)")
        ->check(CLI::IsMember({"light", "dark"}));
    app_.add_option("--load-timeout", loadTimeoutSeconds_, "seconds to wait for the items to load (default 2)")
        ->check(CLI::Range(0.0, 3600.0));
    app_.require_subcommand(1);
    for (auto [name, action, help] : {
             std::tuple{"show", ShareAction::show, "print the share screen's view tree"},
             std::tuple{"post", ShareAction::post, "tap the button that saves the text as a task"},
             std::tuple{"note", ShareAction::note, "tap the button that saves the text as a note"},
             std::tuple{"cancel", ShareAction::cancel, "tap the cancel button"},
         }) {
        // The subcommand belongs to app_; the plain pointer kept here is how run finds out which
        // one was given.
        commands_.emplace_back(app_.add_subcommand(name, help), action);
    }
}

std::optional<int> ShareCommandLine::parse(int argc, const char* const* argv) {
    return parseCommandLine(app_, argc, argv);
}

std::string ShareCommandLine::command() const {
    auto chosen = app_.get_subcommands();
    return chosen.empty() ? std::string() : chosen.front()->get_name();
}

nlohmann::ordered_json ShareCommandLine::run() const {
    ShareRequest request;
    // With neither option the request keeps its default input items.
    if (itemsFile_) request.inputItems = readShareItems(*itemsFile_);
    if (text_) request.inputItems = textShareItems(*text_);
    request.appearance = appearance_ == "dark" ? Platform::ShareKit::UserInterfaceStyle::dark
                                               : Platform::ShareKit::UserInterfaceStyle::light;
    // Fractions of a millisecond are cut off: 0.05 s becomes 50 ms.
    request.loadTimeout = std::chrono::milliseconds(static_cast<int64_t>(loadTimeoutSeconds_ * 1000));
    for (const auto& [command, action] : commands_) {
        // A CLI::App converts to true once it has been parsed. The request can be moved inside the
        // loop because this returns at once.
        if (*command) return runShare(action, std::move(request));
    }
    return nullptr;
}

}  // namespace quillet::hosts
