// quillet-watch: runs the watch app with its own store, linked to a phone over a socket.
#include "Hosts/quillet-watch/WatchCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::WatchCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    return quillet::hosts::runCommand("quillet-watch", [&] {
        // The watch keeps its own store and settings: it reads nothing in the app group's container.
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ false,
                                         quillet::hosts::ContainerUse::none);
        quillet::hosts::printJSON(commandLine.run());
    });
}
