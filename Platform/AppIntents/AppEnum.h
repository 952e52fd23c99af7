#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"

namespace quillet::Platform::AppIntents {

// One case of an app enum: its raw value and the localisation key of the text shown for it.
template <typename E>
struct AppEnumCase {
    E value;
    std::string_view rawValue;
    std::string_view displayText;
};

// An app enum with text raw values: specialise with
//   static constexpr std::string_view typeDisplayText;      (localisation key)
//   static constexpr std::array<AppEnumCase<E>, N> cases;   (every case, in the order offered)
template <typename E>
struct AppEnumDefinition;

template <typename E>
std::string_view rawValue(E value) {
    for (const auto& c : AppEnumDefinition<E>::cases) {
        if (c.value == value) return c.rawValue;
    }
    return {};
}

template <typename E>
std::string_view displayText(E value) {
    for (const auto& c : AppEnumDefinition<E>::cases) {
        if (c.value == value) return c.displayText;
    }
    return {};
}

// The case with exactly this raw value; none for any other text.
template <typename E>
std::optional<E> appEnumFromRawValue(std::string_view raw) {
    for (const auto& c : AppEnumDefinition<E>::cases) {
        if (c.rawValue == raw) return c.value;
    }
    return std::nullopt;
}

template <typename E>
std::vector<E> allCases() {
    std::vector<E> cases;
    for (const auto& c : AppEnumDefinition<E>::cases) cases.push_back(c.value);
    return cases;
}

// The cases as a parameter's choices.
template <typename E>
std::vector<ParameterDescription::Option> appEnumOptions() {
    std::vector<ParameterDescription::Option> options;
    for (const auto& c : AppEnumDefinition<E>::cases) {
        options.push_back({std::string(c.rawValue), std::string(c.displayText)});
    }
    return options;
}

}  // namespace quillet::Platform::AppIntents
