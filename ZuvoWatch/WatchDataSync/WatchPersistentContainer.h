#pragma once

#include <memory>

#include "Platform/Store/PersistentContainer.h"

namespace quillet {

// The watch's task store: the container "WatchTaskModel" in the environment's first Application Support
// directory, created and loaded at first use, safely from any thread, and kept for the process (a new one is made
// only when the environment names another directory). Its view context
// merges the saves of background contexts, keeping its own unsaved attributes.
//
// A store that cannot be opened as the model (not a store, damaged, written by another or newer model) is logged
// with "Watch Core Data migration failed: ", moved aside whole (its files go to a directory beside it; nothing is
// deleted) and an empty store is started: the phone sends the tasks again at its next full sync. Any other
// failure to load (permissions, disk, another process holding the store) throws Platform::Error, which stops
// the program.
std::shared_ptr<Platform::Store::PersistentContainer> persistentContainer();

}  // namespace quillet
