// quillet-widgets: plays the widget service for the widget extension.
#include <iostream>

#include "Hosts/quillet-widgets/WidgetCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::WidgetCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    try {
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ true);
        quillet::hosts::printJSON(commandLine.run());
    } catch (const std::exception& e) {
        std::cerr << "quillet-widgets: " << e.what() << std::endl;
        return quillet::hosts::kErrorExitStatus;
    }
    return 0;
}
