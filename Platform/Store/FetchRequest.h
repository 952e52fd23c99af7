#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Store/Predicate.h"

namespace quillet::Platform::Store {

// What a fetch asks for: the objects of an entity that match the predicate (every object without one), ordered
// by the sort descriptors and then by insertion, at most fetchLimit of them.
struct FetchDescription {
    std::string entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    std::optional<size_t> fetchLimit;
};

// A fetch of the entity class T.
template <typename T>
struct FetchRequest : FetchDescription {
    FetchRequest() { entityName = std::string(T::entityName); }
};

}  // namespace quillet::Platform::Store
