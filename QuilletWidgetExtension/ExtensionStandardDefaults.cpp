/*
 * Opens the extension's settings suite, reading the home directory from the current environment on
 * each call instead of caching it.
 */
#include "QuilletWidgetExtension/ExtensionStandardDefaults.h"

#include "Platform/Foundation/Environment.h"

namespace quillet {

std::shared_ptr<Platform::UserDefaults> extensionStandardDefaults() {
    return Platform::UserDefaults::suite("com.marrowick.quillet.QuilletWidgetExtension",
                                         Platform::Environment::current().homeDirectory);
}

}  // namespace quillet
