#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Store/EntityDescription.h"
#include "Platform/Store/SQLiteStore.h"

namespace quillet::Platform::Store {

class ObjectContext;
struct SavedChanges;

// What the contexts of one container share: the model, the store, and the list of contexts that a save is
// handed to for merging.
class StoreCoordinator {
public:
    explicit StoreCoordinator(std::shared_ptr<const Model> model) : model_(std::move(model)) {}

    const Model& model() const { return *model_; }
    // The loaded store; throws StoreError::cannotOpen before the store is loaded.
    SQLiteStore& store() const;
    bool hasStore() const;
    void setStore(std::unique_ptr<SQLiteStore> store);

    void addContext(const std::shared_ptr<ObjectContext>& context);
    // Hands a save to every other live context that merges changes from its parent, on that context's queue.
    void didSave(const ObjectContext& source, const std::shared_ptr<const SavedChanges>& changes);

private:
    std::shared_ptr<const Model> model_;
    mutable std::mutex mutex_;
    std::unique_ptr<SQLiteStore> store_;
    std::vector<std::weak_ptr<ObjectContext>> contexts_;
};

}  // namespace quillet::Platform::Store
