/*
 * Opens the watch app's own settings suite, reading the home directory on every call so that it
 * follows the current environment.
 */
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"

#include "Platform/Foundation/Environment.h"

namespace quillet {

std::shared_ptr<Platform::UserDefaults> watchStandardDefaults() {
    return Platform::UserDefaults::suite("com.marrowick.quillet.watchkitapp",
                                         Platform::Environment::current().homeDirectory);
}

}  // namespace quillet
