#pragma once

#include <string>

#include "Platform/Foundation/Error.h"

namespace quillet::Platform::Store {

// The errors of the store, in the domain "Store"; the description says what failed.
enum class StoreError {
    cannotOpen = 1,         // the file cannot be opened (permissions, disk, ...)
    incompatibleStore = 2,  // not a store, damaged, or written by another or newer model
    inUse = 3,              // another process has the store open for writing
    readOnly = 4,           // a save on a store opened for reading
    badRequest = 5,         // a fetch names an unknown key or compares a column with a value of another type
    fetchFailed = 6,
    saveFailed = 7,
    willSaveDidNotSettle = 8,  // will-save hooks kept changing objects
};

inline constexpr const char* kStoreErrorDomain = "Store";

inline Error storeError(StoreError code, std::string description) {
    return Error(kStoreErrorDomain, static_cast<int64_t>(code), std::move(description));
}

}  // namespace quillet::Platform::Store
