// quillet-generate-container DIR COUNT: writes a generated app-group container of COUNT tasks into DIR for the
// memory measurements of bench/memory-ceiling.sh (the hosts run on it with --now and --tz of the benchmark day).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/GeneratedContainer.h"

int main(int argc, char** argv) {
    int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s DIR COUNT\n", argv[0]);
        return 2;
    }
    quillet::bench::writeGeneratedContainer(argv[1], count);
    return 0;
}
