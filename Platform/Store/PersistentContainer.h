#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Foundation/Error.h"
#include "Platform/Store/EntityDescription.h"
#include "Platform/Store/ObjectContext.h"

namespace quillet::Platform::Store {

class StoreCoordinator;

// A model and its store "<directory>/<model name>.sqlite", with a view context on the main queue and background
// contexts made on request. Nothing is opened until loadPersistentStores().
class PersistentContainer {
public:
    struct Options {
        std::filesystem::path directory;
        bool readOnly = false;
        int busyTimeoutMs = 5000;
    };

    PersistentContainer(Model model, Options options);
    ~PersistentContainer();
    PersistentContainer(const PersistentContainer&) = delete;
    PersistentContainer& operator=(const PersistentContainer&) = delete;

    std::filesystem::path storeURL() const;

    // Opens the store, bringing it up to the model (see SQLiteStore). Returns the error when it cannot; the
    // container stays unloaded then. Loading a loaded container does nothing.
    std::optional<Error> loadPersistentStores();
    // Moves the files of an unloaded store aside whole (nothing is deleted) and returns where they went; a store
    // that failed to load can then be started empty. Throws Platform::Error.
    std::filesystem::path moveStoreAside();

    std::shared_ptr<ObjectContext> viewContext() const { return viewContext_; }
    std::shared_ptr<ObjectContext> newBackgroundContext();

private:
    Options options_;
    std::shared_ptr<StoreCoordinator> coordinator_;
    std::shared_ptr<ObjectContext> viewContext_;
    mutable std::mutex mutex_;
};

}  // namespace quillet::Platform::Store
