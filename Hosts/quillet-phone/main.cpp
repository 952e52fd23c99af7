// quillet-phone: the phone's end of the watch link, for people and tests.
#include <iostream>

#include "Hosts/quillet-phone/PhoneCommandLine.h"

int main(int argc, char** argv) {
    quillet::hosts::PhoneCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    // The phone's end takes no global options: nothing of the environment is set.
    return quillet::hosts::runCommand("quillet-phone", [&] { commandLine.run(std::cout); });
}
