#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillet::Platform::Bundle {

// The path of the main bundle's resource "<name>.<type>" (the programs' resource directory), when that file
// exists and the name is a single path component.
std::optional<std::filesystem::path> mainResourcePath(const std::string& name, const std::string& type);

}  // namespace quillet::Platform::Bundle
