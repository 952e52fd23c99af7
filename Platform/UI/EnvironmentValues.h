#pragma once

#include <any>
#include <utility>
#include <vector>

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Color.h"

namespace quillet::Platform::UI {

// What a view reads from its environment while its body is built.
struct EnvironmentValues {
    ColorScheme colorScheme = ColorScheme::light;
    SystemVersion systemVersion;
    double displayScale = 3;
    // The user's text size relative to the default (1.0); scaled metrics multiply by it.
    double dynamicTypeScale = 1;

    // A value another framework keeps in the environment (WidgetKit's widget family and rendering mode): K is a
    // key type with `using Value` and a static `defaultValue`, which a value never set reads as.
    template <typename K>
    typename K::Value get() const {
        for (const auto& [key, value] : values_) {
            if (key == &tag<K>) return std::any_cast<typename K::Value>(value);
        }
        return K::defaultValue;
    }
    template <typename K>
    void set(typename K::Value value) {
        for (auto& [key, stored] : values_) {
            if (key == &tag<K>) {
                stored = std::move(value);
                return;
            }
        }
        values_.emplace_back(&tag<K>, std::move(value));
    }

    // The values of the process's device environment (system version, screen scale) with the defaults above.
    static EnvironmentValues fromEnvironment();

private:
    template <typename K>
    static constexpr char tag = 0;
    std::vector<std::pair<const void*, std::any>> values_;
};

}  // namespace quillet::Platform::UI
