/*
 * Ties a model to one SQLite file and hands out contexts that share a single coordinator. The
 * contexts can exist before any store does; loading attaches the store to the coordinator, and
 * moving a store aside is possible only until then.
 */
#include "Platform/Store/PersistentContainer.h"

#include "Platform/Store/SQLiteStore.h"
#include "Platform/Store/StoreCoordinator.h"
#include "Platform/Store/StoreError.h"

namespace quillet::Platform::Store {

// The coordinator has to be declared before the view context in the class, since members are
// initialised in that order and the context is built from it.
PersistentContainer::PersistentContainer(Model model, Options options)
    : options_(std::move(options)),
      coordinator_(std::make_shared<StoreCoordinator>(std::make_shared<const Model>(std::move(model)))),
      viewContext_(std::make_shared<ObjectContext>(coordinator_, ObjectContext::ConcurrencyType::mainQueue)) {
    coordinator_->addContext(viewContext_);
}

PersistentContainer::~PersistentContainer() = default;

std::filesystem::path PersistentContainer::storeURL() const {
    return options_.directory / (coordinator_->model().name() + ".sqlite");
}

std::optional<Error> PersistentContainer::loadPersistentStores() {
    std::lock_guard lock(mutex_);
    if (coordinator_->hasStore()) return std::nullopt;
    try {
        coordinator_->setStore(std::make_unique<SQLiteStore>(
            coordinator_->model(), storeURL(),
            SQLiteStore::Options{.readOnly = options_.readOnly, .busyTimeoutMs = options_.busyTimeoutMs}));
        return std::nullopt;
    } catch (const Error& e) {
        // An Error is returned, not thrown, and the coordinator is left without a store, so
        // loading can be tried again.
        return e;
    }
}

std::filesystem::path PersistentContainer::moveStoreAside() {
    std::lock_guard lock(mutex_);
    if (coordinator_->hasStore()) throw storeError(StoreError::cannotOpen, "a loaded store cannot be moved aside");
    return SQLiteStore::moveAside(storeURL());
}

std::shared_ptr<ObjectContext> PersistentContainer::newBackgroundContext() {
    auto context = std::make_shared<ObjectContext>(coordinator_, ObjectContext::ConcurrencyType::privateQueue);
    coordinator_->addContext(context);
    return context;
}

}  // namespace quillet::Platform::Store
