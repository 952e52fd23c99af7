// quillet-share: plays the sharing app's share sheet for the share extension.
#include "Hosts/quillet-share/ShareCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::ShareCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    return quillet::hosts::runCommand("quillet-share", [&] {
        // The share extension reads and writes nothing in the container.
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ true,
                                         quillet::hosts::ContainerUse::none);
        quillet::hosts::printJSON(commandLine.run());
    });
}
