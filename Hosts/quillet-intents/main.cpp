// quillet-intents: plays the intents service for the intents extension.
#include <iostream>

#include "Hosts/quillet-intents/IntentsCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::IntentsCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    try {
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ true);
        quillet::hosts::printJSON(commandLine.run());
    } catch (const std::exception& e) {
        std::cerr << "quillet-intents: " << e.what() << std::endl;
        return quillet::hosts::kErrorExitStatus;
    }
    return 0;
}
