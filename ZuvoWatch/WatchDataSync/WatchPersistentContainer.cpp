/*
 * Opens the watch's task store on first use and hands out the same container afterwards.
 * persistentContainer() takes the directory from the current environment and, under one lock,
 * returns the cached container or calls load(), which starts over with an empty store if the
 * existing one is incompatible.
 */
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"

#include <mutex>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Store/StoreError.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

namespace {

std::string failureText(const Platform::Error& error) {
    return "Watch Core Data migration failed: " + error.description + ", {domain = " + error.domain +
           "; code = " + std::to_string(error.code) + "}";
}

std::shared_ptr<Platform::Store::PersistentContainer> load(const std::filesystem::path& directory) {
    auto container = std::make_shared<Platform::Store::PersistentContainer>(
        watchTaskModel(), Platform::Store::PersistentContainer::Options{.directory = directory});
    if (auto error = container->loadPersistentStores()) {
        Platform::Console::log(failureText(*error));
        // The domain is checked too, because the same code number in another domain means a
        // different error, and the store's files must not be moved for that.
        if (error->domain != Platform::Store::kStoreErrorDomain ||
            error->code != int64_t(Platform::Store::StoreError::incompatibleStore)) {
            throw *error;
        }
        auto aside = container->moveStoreAside();
        Platform::Console::log("Watch store moved aside to " + aside.string() +
                               "; starting an empty store, which the phone fills again at its next full sync");
        // The second attempt is the last: whatever its error, it is thrown, so loading cannot
        // loop.
        if (auto again = container->loadPersistentStores()) {
            Platform::Console::log(failureText(*again));
            throw *again;
        }
    }
    container->viewContext()->setAutomaticallyMergesChangesFromParent(true);
    return container;
}

}  // namespace

std::shared_ptr<Platform::Store::PersistentContainer> persistentContainer() {
    // One container for the process; a new one only when the environment names another directory (tests do).
    static std::mutex mutex;
    static std::filesystem::path loadedDirectory;
    static std::shared_ptr<Platform::Store::PersistentContainer> container;
    const auto& environment = Platform::Environment::current();
    std::filesystem::path directory = environment.applicationSupportDirectories.empty()
                                          ? environment.homeDirectory
                                          : environment.applicationSupportDirectories.front();
    // Held during the load as well, so two first callers cannot open the store twice.
    std::lock_guard lock(mutex);
    if (!container || loadedDirectory != directory) {
        // Let go before loading: if load() throws, the cache stays empty and the next call tries
        // again.
        container.reset();
        container = load(directory);
        loadedDirectory = directory;
    }
    return container;
}

}  // namespace quillet
