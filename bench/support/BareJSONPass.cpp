/*
 * Reads the whole file into memory, then walks it in place through a padded view whose capacity
 * tells simdjson how much room lies past the text.
 */
#include "bench/support/BareJSONPass.h"

#include <cstdlib>

#include "Platform/Foundation/Files.h"
#include "bench/support/BareJSONWalk.h"

namespace quillet::bench {

uint64_t barePass(simdjson::ondemand::parser& parser, const std::filesystem::path& path) {
    auto bytes = Platform::Files::read(path);
    if (!bytes) std::abort();
    simdjson::padded_string_view view(bytes->data(), bytes->size(), bytes->capacity());
    auto document = parser.iterate(view);
    return touchEveryValue(document.get_value().value_unsafe());
}

}  // namespace quillet::bench
