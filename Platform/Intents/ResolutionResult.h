#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Platform/Intents/Object.h"

namespace quillet::Platform::Intents {

// How an intent handler resolved a parameter value.
enum class ResolutionKind { success, disambiguation, confirmationRequired };

// The resolution of an enumeration parameter, carrying the case's raw value.
class EnumResolutionResult {
public:
    static EnumResolutionResult successWithResolvedValue(int64_t value) { return {ResolutionKind::success, value}; }
    static EnumResolutionResult confirmationRequiredWithValueToConfirm(int64_t value) {
        return {ResolutionKind::confirmationRequired, value};
    }

    ResolutionKind kind() const { return kind_; }
    int64_t value() const { return value_; }

protected:
    EnumResolutionResult(ResolutionKind kind, int64_t value) : kind_(kind), value_(value) {}

private:
    ResolutionKind kind_;
    int64_t value_;
};

// The resolution of an option parameter: the resolved option, the options to choose among, or the option
// to confirm (which may be absent).
class ObjectResolutionResult {
public:
    static ObjectResolutionResult successWithResolvedObject(Object object) {
        return {ResolutionKind::success, {std::move(object)}};
    }
    static ObjectResolutionResult disambiguationWithObjectsToDisambiguate(std::vector<Object> objects) {
        return {ResolutionKind::disambiguation, std::move(objects)};
    }
    static ObjectResolutionResult confirmationRequiredWithObjectToConfirm(std::optional<Object> object) {
        std::vector<Object> objects;
        if (object) objects.push_back(std::move(*object));
        return {ResolutionKind::confirmationRequired, std::move(objects)};
    }

    ResolutionKind kind() const { return kind_; }
    const std::vector<Object>& objects() const { return objects_; }

protected:
    ObjectResolutionResult(ResolutionKind kind, std::vector<Object> objects)
        : kind_(kind), objects_(std::move(objects)) {}

private:
    ResolutionKind kind_;
    std::vector<Object> objects_;
};

}  // namespace quillet::Platform::Intents
