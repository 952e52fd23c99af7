/*
 * Finds a resource file by name and type in the environment's resource directory, refusing names
 * that are not single path components.
 */
#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Bundle {

std::optional<std::filesystem::path> mainResourcePath(const std::string& name, const std::string& type) {
    std::string file = name + "." + type;
    // The joined name is checked too, because type could bring in a separator.
    if (!Files::isSafePathComponent(name) || !Files::isSafePathComponent(file)) return std::nullopt;
    auto path = Environment::current().resourceDirectory / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

}  // namespace quillet::Platform::Bundle
