/*
 * Loads a JSON file into an intent by reading, parsing and restoring it, and a failure at each
 * step throws its own message with the path.
 */
#include "Hosts/common/ConfigurationArchive.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Platform/Foundation/Files.h"

namespace quillet::hosts {

void applyConfigurationArchive(Platform::Intents::Intent& intent, const std::string& path) {
    auto bytes = Platform::Files::read(path);
    if (!bytes) throw std::invalid_argument("--config: cannot read " + path);
    // With exceptions off, bad JSON comes back as a discarded value.
    auto archive = Platform::Intents::Archive::parse(*bytes, nullptr, /*allow_exceptions*/ false);
    if (archive.is_discarded()) throw std::invalid_argument("--config: not JSON: " + path);
    if (!intent.restore(archive)) {
        throw std::invalid_argument("--config: not an archive of " + intent.typeName() + ": " + path);
    }
}

}  // namespace quillet::hosts
