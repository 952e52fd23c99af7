/*
 * Declares the arguments of quillet-intents, checks which may stand together, and turns a parsed
 * command line into one query or all of them. The constructor binds the options to members, parse
 * fills these, and run reads them, so run belongs after a parse that returned none.
 */
#include "Hosts/quillet-intents/IntentsCommandLine.h"

#include "Hosts/quillet-intents/OptionsCommand.h"

namespace quillet::hosts {

IntentsCommandLine::IntentsCommandLine() {
    addGlobalOptions(app_, options_);
    app_.require_subcommand(1);
    auto* options = app_.add_subcommand("options", "print the options the extension offers for a parameter");
    auto* intent = options->add_option("--intent", intentType_, "the configuration intent's type name");
    auto* parameter = options->add_option("--parameter", parameter_, "the parameter (dynamicBackground, ...)");
    auto* all = options->add_flag("--all", all_, "every parameter of every intent the extension handles, at once");
    options->add_option("--images", imagesDirectory_, "write each preview image there as a PNG file");
    // Needed in both directions, so either option without the other is an error.
    intent->needs(parameter);
    parameter->needs(intent);
    all->excludes(intent)->excludes(parameter);
    options->callback([this] {
        // Runs once the command's arguments are parsed. A lone --intent or --parameter is already
        // refused above, so an empty intent type here means that nothing was asked for.
        if (!all_ && intentType_.empty()) throw CLI::RequiredError("--intent and --parameter, or --all,");
    });
}

std::optional<int> IntentsCommandLine::parse(int argc, const char* const* argv) {
    return parseCommandLine(app_, argc, argv);
}

nlohmann::ordered_json IntentsCommandLine::run() const {
    std::optional<std::filesystem::path> images;
    if (imagesDirectory_) images = *imagesDirectory_;
    return all_ ? allOptionQueries(images) : optionQuery(intentType_, parameter_, images);
}

}  // namespace quillet::hosts
