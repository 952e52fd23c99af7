// quillet-phone: the phone's end of the watch link, for people and tests.
#include <iostream>

#include "Hosts/quillet-phone/PhoneCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::PhoneCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    return quillet::hosts::runCommand("quillet-phone", [&] {
        // The phone's end reads nothing in the app group's container.
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ false,
                                         quillet::hosts::ContainerUse::none);
        commandLine.run(std::cout);
    });
}
