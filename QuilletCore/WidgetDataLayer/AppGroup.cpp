#include "QuilletCore/WidgetDataLayer/AppGroup.h"

#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/Localization.h"

namespace quillet {

namespace {

struct Handles {
    std::once_flag containerOnce;
    std::filesystem::path container;
    std::once_flag defaultsOnce;
    std::shared_ptr<Platform::UserDefaults> defaults;
};

Handles*& handles() {
    static Handles* h = new Handles();
    return h;
}

}  // namespace

std::filesystem::path resolveAppGroupContainerURL() {
    const auto& env = Platform::Environment::current();
    if (env.sharedContainer) return *env.sharedContainer;

    auto base = env.applicationSupportDirectories.empty() ? env.temporaryDirectory
                                                          : env.applicationSupportDirectories.front();
    auto fallback = base / "UnavailableAppGroup" / kAppGroupIdentifier;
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
        h->defaults = Platform::UserDefaults::suite(kAppGroupIdentifier, env.sharedContainer.value_or(env.homeDirectory));
    });
    return *h->defaults;
}

void syncAppLanguageFromAppGroup() {
    auto stored = appGroupDefaults().string("CurrentAppLanguageKey");
    if (!stored || stored->empty()) return;
    if (*stored == Platform::Localization::currentLanguage()) return;
    Platform::Localization::setCurrentLanguage(*stored);
}

void resetAppGroupForTesting() {
    // The old handles may still be referenced by callers of this test; keep them alive (and reachable).
    static auto* retired = new std::vector<Handles*>();
    retired->push_back(handles());
    handles() = new Handles();
}

}  // namespace quillet
