#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillet::Platform::Intents {

// A titled group of options in the option list.
template <typename T>
struct ObjectSection {
    std::optional<std::string> title;
    std::vector<T> items;
};

// The options an option query answers with: one untitled section made from a plain item list, or titled
// sections in the order given (an empty section stays in the list).
template <typename T>
class ObjectCollection {
public:
    explicit ObjectCollection(std::vector<T> items) : sections_{ObjectSection<T>{std::nullopt, std::move(items)}} {}
    explicit ObjectCollection(std::vector<ObjectSection<T>> sections) : sections_(std::move(sections)) {}

    const std::vector<ObjectSection<T>>& sections() const { return sections_; }

    // Every item of every section, in order.
    std::vector<T> allItems() const {
        std::vector<T> items;
        for (const auto& section : sections_) items.insert(items.end(), section.items.begin(), section.items.end());
        return items;
    }

private:
    std::vector<ObjectSection<T>> sections_;
};

}  // namespace quillet::Platform::Intents
