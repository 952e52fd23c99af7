/*
 * Resolves the app group's directory and settings suite on first use and keeps them for the rest
 * of the process. Each accessor takes the newest Handles and fills its own part under that part's
 * once_flag, so the two resolve independently and later changes to the environment go unnoticed. A
 * reset adds a new Handles rather than clearing the current one, because a once_flag cannot be
 * rearmed and earlier references must stay valid.
 */
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"

#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Files.h"

namespace quillet {

namespace {

struct Handles {
    std::once_flag containerOnce;
    std::filesystem::path container;
    std::once_flag defaultsOnce;
    std::shared_ptr<Platform::UserDefaults> defaults;
};

// Every set of handles made in this process; the newest is in use. Older ones stay alive because callers of
// a test may still hold references to them.
std::vector<std::unique_ptr<Handles>>& generations() {
    // Holding pointers keeps a set at its address when the vector grows, so references into older
    // sets survive a push.
    static std::vector<std::unique_ptr<Handles>> all;
    return all;
}

Handles* handles() {
    static std::once_flag once;
    std::call_once(once, [] { generations().push_back(std::make_unique<Handles>()); });
    return generations().back().get();
}

}  // namespace

std::filesystem::path resolveAppGroupContainerURL() {
    const auto& env = Platform::Environment::current();
    if (env.sharedContainer) return *env.sharedContainer;

    auto base =
        env.applicationSupportDirectories.empty() ? env.temporaryDirectory : env.applicationSupportDirectories.front();
    auto fallback = base / "UnavailableAppGroup" / kAppGroupIdentifier;
    // A failure here is only logged: the path is still returned, and the caller finds out when it
    // tries to use it.
    if (auto error = Platform::Files::createDirectories(fallback)) {
        Platform::Console::log(
            Platform::formatConsole("[AppGroup] Failed to create local fallback directory: %@", {*error}));
    }
    Platform::Console::log(Platform::formatConsole(
        "[AppGroup] Shared container unavailable for %@; using isolated local storage. App/Widget sharing is "
        "unavailable.",
        {kAppGroupIdentifier}));
    return fallback;
}

const std::filesystem::path& appGroupContainerURL() {
    auto* h = handles();
    std::call_once(h->containerOnce, [h] { h->container = resolveAppGroupContainerURL(); });
    return h->container;
}

Platform::UserDefaults& appGroupDefaults() {
    auto* h = handles();
    std::call_once(h->defaultsOnce, [h] {
        const auto& env = Platform::Environment::current();
        // With the group's container the suite is shared; without it the platform keeps it in the process's home.
        h->defaults =
            Platform::UserDefaults::suite(kAppGroupIdentifier, env.sharedContainer.value_or(env.homeDirectory));
    });
    return *h->defaults;
}

void updateAppGroupSetting(
    const std::string& key,
    const std::function<Platform::PropertyValue(const std::optional<Platform::PropertyValue>&)>& change) {
    constexpr int64_t kFileWriteUnknownError = 512;
    if (!appGroupDefaults().update(key, change)) {
        throw Platform::Error("NSCocoaErrorDomain", kFileWriteUnknownError, "The setting could not be saved.");
    }
}

void resetAppGroupStorageForTesting() {
    // Makes the first set now, so that the once-only push in handles() cannot later put another
    // one on top of the set added below.
    handles();
    generations().push_back(std::make_unique<Handles>());
}

}  // namespace quillet
