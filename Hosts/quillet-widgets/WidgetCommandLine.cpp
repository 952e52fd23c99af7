/*
 * Binds the command line's options to members and then runs whichever command was chosen. The
 * constructor declares everything, parse fills the members, and command and run only read them, so
 * run is meaningful only after parse has returned no status. Values are checked as far as the
 * parser can; the contents of files and intent parameters are left to the functions that run
 * calls.
 */
#include "Hosts/quillet-widgets/WidgetCommandLine.h"

#include <tuple>

#include "Hosts/quillet-widgets/ActivityCommand.h"
#include "Hosts/quillet-widgets/PerformCommand.h"
#include "Hosts/quillet-widgets/WidgetCommands.h"

namespace quillet::hosts {

// The parser keeps references to the members given to add_option and writes to them during parse,
// so the object must stay where it was constructed.
WidgetCommandLine::WidgetCommandLine() {
    addGlobalOptions(app_, options_);
    app_.add_option("--config", configFile_, "a configuration intent archive (JSON) for the widget");
    // Exactly one command is required: an empty line and "list timeline" are both rejected by the
    // parser.
    app_.require_subcommand(1);
    list_ = app_.add_subcommand("list", "print the widget bundle's list");
    // The three commands share kind_ and renderingMode_ as targets, which works because only one
    // command can be chosen per line.
    for (auto [name, request, help] : {
             std::tuple{"placeholder", ProviderRequest::placeholder, "print the widget's placeholder entry"},
             std::tuple{"snapshot", ProviderRequest::snapshot, "print the widget's snapshot entry"},
             std::tuple{"timeline", ProviderRequest::timeline, "print the widget's timeline"},
         }) {
        auto* command = app_.add_subcommand(name, help);
        command->add_option("--kind", kind_, "the widget's kind (see list)")->required();
        command
            ->add_option("--rendering-mode", renderingMode_,
                         "how the system draws the widget: fullColor (default), accented or vibrant")
            ->check(CLI::IsMember({"fullColor", "accented", "vibrant"}));
        // The subcommand pointer belongs to app_; pairing it with its request lets run find the
        // request without comparing names.
        providerCommands_.emplace_back(command, request);
    }
    perform_ = app_.add_subcommand("perform", "run an app intent as a tap in a widget does");
    perform_->add_option("--intent", intentName_, "the app intent's type name")->required();
    perform_->add_option("--param", intentParameters_, "a parameter as key=value (repeatable)");
    activity_ = app_.add_subcommand("activity", "print the live activity's presentations of a content state");
    activity_->add_option("--state", stateFile_, "the content state (JSON)")->required();
    activity_->add_option("--attributes", attributesFile_, "the activity's attributes (JSON)");
}

std::optional<int> WidgetCommandLine::parse(int argc, const char* const* argv) {
    return parseCommandLine(app_, argc, argv);
}

std::string WidgetCommandLine::command() const {
    // Called without a filter, get_subcommands returns the commands that were parsed, so the name
    // is empty before a successful parse.
    auto chosen = app_.get_subcommands();
    return chosen.empty() ? std::string() : chosen.front()->get_name();
}

// Dereferencing a subcommand gives the CLI::App, which converts to true when it was parsed.
nlohmann::ordered_json WidgetCommandLine::run() const {
    if (*list_) return widgetList();
    if (*perform_) return performIntent(intentName_, intentParameters_);
    if (*activity_) return activityPresentation(stateFile_, attributesFile_);
    for (const auto& [command, request] : providerCommands_) {
        // Dereferencing the rendering mode relies on the option's IsMember check and on the
        // default "fullColor"; a name added to the check must also be known to
        // widgetRenderingMode.
        if (*command) return widgetTimeline(request, kind_, configFile_, *widgetRenderingMode(renderingMode_));
    }
    return nullptr;
}

}  // namespace quillet::hosts
