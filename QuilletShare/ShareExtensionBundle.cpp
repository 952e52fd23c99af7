#include "QuilletShare/ShareExtensionBundle.h"

#include "Platform/Foundation/Localization.h"

namespace quillet {

ShareExtensionBundle ShareExtensionBundle::main() {
    ShareExtensionBundle bundle;
    bundle.infoDictionary = {{"CFBundleName", "QuilletShare"}, {"CFBundleDisplayName", "Quillet"}};
    for (const auto& [key, value] : bundle.infoDictionary) {
        // A key the table does not hold comes back as itself.
        auto localized = Platform::Localization::localizedString(key, "InfoPlist");
        if (localized != key) bundle.localizedInfoDictionary[key] = localized;
    }
    return bundle;
}

}  // namespace quillet
