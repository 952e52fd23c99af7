// quillet-intents: plays the intents service for the intents extension.
#include "Hosts/quillet-intents/IntentsCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::IntentsCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    return quillet::hosts::runCommand("quillet-intents", [&] {
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ true);
        quillet::hosts::printJSON(commandLine.run());
    });
}
