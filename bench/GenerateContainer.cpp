// quillet-generate-container DIR COUNT [lossless|lossy|animated]: writes a generated app-group container of COUNT
// tasks into DIR for the memory measurements of bench/memory-ceiling.sh (the hosts run on it with --now and --tz of
// the benchmark day). With a kind, every skin image already under DIR/Resource is replaced by a tiny WebP of that
// kind that declares 16000 x 16000 pixels.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Platform/UI/WebPTestSupport.h"
#include "bench/support/GeneratedContainer.h"

namespace {

std::string hostileSkin(const std::string& kind) {
    using namespace quillet::testing;
    if (kind == "lossless") return losslessWebPDeclaring(16000, 16000);
    if (kind == "lossy") return lossyWebPDeclaring(16000, 16000);
    if (kind == "animated") {
        return animatedWebP(16000, 16000, {{losslessWebPDeclaring(16000, 16000), 0, 0, 16000, 16000}});
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc >= 3 ? std::atoi(argv[2]) : 0;
    std::string skin = argc == 4 ? hostileSkin(argv[3]) : std::string();
    if (count <= 0 || argc > 4 || (argc == 4 && skin.empty())) {
        std::fprintf(stderr, "usage: %s DIR COUNT [lossless|lossy|animated]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    quillet::bench::writeGeneratedContainer(directory, count);
    if (!skin.empty()) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory / "Resource")) {
            if (entry.path().extension() == ".webp") std::ofstream(entry.path(), std::ios::binary) << skin;
        }
    }
    return 0;
}
