// quillet-bare-pass FILE...: the floor of reading task documents, for bench/whole-process.sh. Each file is read into
// a padded buffer and walked once with simdjson On-Demand, every value touched once; prints a checksum so the walk
// is not optimised away. Nothing else: no records, no settings, no rendering.

#include <simdjson.h>

#include <cstdint>
#include <cstdio>

#include "bench/support/BareJSONWalk.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    simdjson::ondemand::parser parser;
    uint64_t sum = 0;
    for (int i = 1; i < argc; ++i) {
        auto bytes = simdjson::padded_string::load(argv[i]);
        if (bytes.error()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        auto document = parser.iterate(bytes.value_unsafe());
        auto root = document.get_value();
        if (root.error()) return 1;
        sum += quillet::bench::touchEveryValue(root.value_unsafe());
    }
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    return 0;
}
