// quillet-widgets: plays the widget service for the widget extension.
#include <malloc.h>

#include "Hosts/quillet-widgets/WidgetCommandLine.h"

int main(int argc, char** argv) {
    // The extension's process gives large blocks (documents, parser buffers) back to the system when they are
    // freed, as the platform's allocator does. Left to itself glibc raises its mapping threshold after the first
    // large free and keeps later large blocks in the heap, where freed ones stay resident for the whole request.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    quillet::hosts::WidgetCommandLine commandLine;
    if (auto status = commandLine.parse(argc, argv)) return *status;
    return quillet::hosts::runCommand("quillet-widgets", [&] {
        quillet::hosts::applyHostOptions(commandLine.options(), /*isExtension*/ true);
        quillet::hosts::printJSON(commandLine.run());
    });
}
