/*
 * Reads the extension's property list into one shared record on first use and answers the version,
 * principal class and intent list from it. The returned references stay valid until the process
 * ends its static objects. Resource lookups do not use that record: they take the resource
 * directory from the current environment at each call.
 */
#include "QuilletIntents/IntentsExtensionBundle.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/PropertyList.h"

namespace quillet::IntentsExtensionBundle {

namespace {

// The information list is the extension's own small file.
constexpr uint64_t kMaxInfoListBytes = 1024 * 1024;

struct Info {
    std::string version = "0";
    std::string principalClass;
    std::vector<std::string> supportedIntents;
};

// The pointer refers into the dictionary, so it is good only while the parsed list is alive;
// readInfo copies the values out.
const Platform::PropertyValue* entry(const Platform::PropertyValue::Dictionary& dictionary, const char* key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

// Each missing or wrongly typed level ends the reading with what was found so far. The version is
// read before the extension dictionary, so it survives when that dictionary is absent. A numeric
// version leaves "0", and list entries that are not text are skipped.
Info readInfo() {
    Info info;
    auto path = Platform::Environment::current().resourceDirectory / "QuilletIntents" / "Info.plist";
    auto bytes = Platform::Files::readCapped(path, kMaxInfoListBytes);
    auto root = bytes ? Platform::PropertyList::parseDictionary(*bytes) : std::nullopt;
    if (!root) return info;
    if (const auto* version = entry(*root, "CFBundleVersion"); version && version->is<std::string>()) {
        info.version = *version->get<std::string>();
    }
    const auto* extension = entry(*root, "NSExtension");
    const auto* extensionInfo = extension ? extension->get<Platform::PropertyValue::Dictionary>() : nullptr;
    if (!extensionInfo) return info;
    if (const auto* principal = entry(*extensionInfo, "NSExtensionPrincipalClass");
        principal && principal->is<std::string>()) {
        info.principalClass = *principal->get<std::string>();
    }
    const auto* attributes = entry(*extensionInfo, "NSExtensionAttributes");
    const auto* attributesInfo = attributes ? attributes->get<Platform::PropertyValue::Dictionary>() : nullptr;
    const auto* supported = attributesInfo ? entry(*attributesInfo, "IntentsSupported") : nullptr;
    if (const auto* list = supported ? supported->get<Platform::PropertyValue::Array>() : nullptr) {
        for (const auto& name : *list) {
            if (name.is<std::string>()) info.supportedIntents.push_back(*name.get<std::string>());
        }
    }
    return info;
}

const Info& info() {
    // A function static is initialised once, even with several threads calling. The resource
    // directory in force at the first call therefore decides the values for the whole process.
    static const Info shared = readInfo();
    return shared;
}

}  // namespace

const std::string& bundleVersion() {
    return info().version;
}

const std::string& principalClass() {
    return info().principalClass;
}

const std::vector<std::string>& supportedIntents() {
    return info().supportedIntents;
}

std::optional<std::filesystem::path> resourcePath(const std::string& name) {
    if (!Platform::Files::isSafePathComponent(name)) return std::nullopt;
    auto path = Platform::Environment::current().resourceDirectory / name;
    // With the error code form a failed file query counts as not found instead of throwing. A
    // directory of that name is refused too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

}  // namespace quillet::IntentsExtensionBundle
