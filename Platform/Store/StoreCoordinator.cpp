/*
 * Guards the store and the list of contexts with one mutex, and passes a save on to the other
 * contexts that want it. Contexts are held weakly, so registering one does not keep it alive, and
 * expired entries are dropped when another is added. Each merge goes through the target context's
 * own queue.
 */
#include "Platform/Store/StoreCoordinator.h"

#include "Platform/Store/ObjectContext.h"
#include "Platform/Store/StoreError.h"

namespace quillet::Platform::Store {

// The lock covers the lookup alone; the reference is good until setStore replaces the store.
SQLiteStore& StoreCoordinator::store() const {
    std::lock_guard lock(mutex_);
    if (!store_) throw storeError(StoreError::cannotOpen, "the store of " + model_->name() + " is not loaded");
    return *store_;
}

bool StoreCoordinator::hasStore() const {
    std::lock_guard lock(mutex_);
    return store_ != nullptr;
}

void StoreCoordinator::setStore(std::unique_ptr<SQLiteStore> store) {
    std::lock_guard lock(mutex_);
    store_ = std::move(store);
}

void StoreCoordinator::addContext(const std::shared_ptr<ObjectContext>& context) {
    std::lock_guard lock(mutex_);
    std::erase_if(contexts_, [](const auto& weak) { return weak.expired(); });
    contexts_.push_back(context);
}

void StoreCoordinator::didSave(const ObjectContext& source, const std::shared_ptr<const SavedChanges>& changes) {
    // The contexts are asked outside the lock: a context's own lock is always taken before this one.
    std::vector<std::shared_ptr<ObjectContext>> contexts;
    {
        std::lock_guard lock(mutex_);
        for (const auto& weak : contexts_) {
            if (auto context = weak.lock()) contexts.push_back(std::move(context));
        }
    }
    for (const auto& context : contexts) {
        if (context.get() == &source || !context->automaticallyMergesChangesFromParent()) continue;
        // The block shares the changes, so they last until the last merge, but a context released
        // before its turn is skipped.
        context->perform([weak = std::weak_ptr<ObjectContext>(context), changes] {
            if (auto target = weak.lock()) target->mergeChanges(*changes);
        });
    }
}

}  // namespace quillet::Platform::Store
