#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/PropertyList.h"

namespace quillet::Platform {

// The user's iCloud key-value store, as far as the programs read it. The extensions never have one; the
// interface lets code that may be handed one (and its tests) read from it.
class UbiquitousKeyValueStore {
public:
    virtual ~UbiquitousKeyValueStore() = default;
    virtual std::optional<PropertyValue> object(const std::string& key) const = 0;
    // Asks for the newest values; false when they could not be fetched.
    virtual bool synchronize() = 0;
};

}  // namespace quillet::Platform
