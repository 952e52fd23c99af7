// quillet-share: plays the sharing app's share sheet for the share extension.
#include <iostream>

#include "Hosts/quillet-share/ShareCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::ShareCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    try {
        // The share extension reads and writes nothing in the container: without --container, make no copy of
        // the sample for it.
        auto options = commandLine.options();
        if (!options.container) options.noContainer = true;
        quillet::hosts::applyHostOptions(options, /*isExtension*/ true);
        quillet::hosts::printJSON(commandLine.run());
    } catch (const std::exception& e) {
        std::cerr << "quillet-share: " << e.what() << std::endl;
        return quillet::hosts::kErrorExitStatus;
    }
    return 0;
}
