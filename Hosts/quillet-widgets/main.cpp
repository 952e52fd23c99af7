// quillet-widgets: plays the widget service for the widget extension.
#include <iostream>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-widgets/PerformCommand.h"
#include "Hosts/quillet-widgets/WidgetCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"quillet-widgets: the widget service for the widget extension"};
    quillet::hosts::HostOptions options;
    quillet::hosts::addGlobalOptions(app, options);
    // The archive of the configuration intent handed to a widget's provider; `list` ignores it.
    std::optional<std::string> configFile;
    app.add_option("--config", configFile, "a configuration intent archive (JSON) for the widget");
    app.require_subcommand(1);
    auto* list = app.add_subcommand("list", "print the widget bundle's list");
    auto* perform = app.add_subcommand("perform", "run an app intent as a tap in a widget does");
    std::string intentName;
    std::vector<std::string> intentParameters;
    perform->add_option("--intent", intentName, "the app intent's type name")->required();
    perform->add_option("--param", intentParameters, "a parameter as key=value (repeatable)");
    try {
        app.parse(argc, argv);
        quillet::hosts::applyHostOptions(options, /*isExtension*/ true);
        if (*list) quillet::hosts::printJSON(quillet::hosts::widgetList());
        if (*perform) quillet::hosts::printJSON(quillet::hosts::performIntent(intentName, intentParameters));
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "quillet-widgets: " << e.what() << std::endl;
        return 2;
    }
    return 0;
}
