#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The intents extension's bundle: its information property list (resources/QuilletIntents/Info.plist, read
// once per process) and its resources.
namespace quillet::IntentsExtensionBundle {

// "CFBundleVersion"; "0" when the list or the value is missing or not text.
const std::string& bundleVersion();

// The principal class ("NSExtensionPrincipalClass") and the configuration intents the extension declares it
// handles ("IntentsSupported"), in the declared order; empty when missing.
const std::string& principalClass();
const std::vector<std::string>& supportedIntents();

// The bundle's resource file named exactly `name` (no extension added), when the name is one path component and
// the file exists.
std::optional<std::filesystem::path> resourcePath(const std::string& name);

}  // namespace quillet::IntentsExtensionBundle
