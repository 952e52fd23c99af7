#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Foundation/Error.h"

namespace quillet::Platform::ShareKit {

// Bytes a load hands back (an image's file, for example).
struct LoadedData {
    std::string bytes;
    bool operator==(const LoadedData&) const = default;
};
// A URL a load hands back.
struct LoadedURL {
    std::string absoluteString;
    bool operator==(const LoadedURL&) const = default;
};
// Text with formatting (its characters are what is kept here).
struct LoadedFormattedText {
    std::string string;
    bool operator==(const LoadedFormattedText&) const = default;
};
// What a load hands back: no item, a string, bytes, a URL or formatted text.
using LoadedItem = std::variant<std::monostate, std::string, LoadedData, LoadedURL, LoadedFormattedText>;

// Called once when a load ends, on a queue of the platform's choosing: the item (which may be absent) and the
// error, if any.
using LoadCompletion = std::function<void(LoadedItem item, std::optional<Error> error)>;
// Produces a registered item when it is asked for: calls the completion once, at once or later, on any thread,
// or never (a sharing app that stalls).
using ItemLoader = std::function<void(LoadCompletion completion)>;

// An attachment of a shared item: the items it can load, each under a type identifier.
class ItemProvider {
public:
    ItemProvider();
    ItemProvider(const ItemProvider&) = delete;
    ItemProvider& operator=(const ItemProvider&) = delete;

    // A provider with one item of that type that loads at once.
    static std::shared_ptr<ItemProvider> withItem(std::string typeIdentifier, LoadedItem item);

    void registerItem(std::string typeIdentifier, ItemLoader loader);

    bool hasItemConformingToTypeIdentifier(std::string_view typeIdentifier) const;
    // Starts loading the first registered item conforming to the type on a platform queue and returns at once.
    // Without such an item the completion gets no item and an error. (The share screen passes no options.)
    void loadItemForTypeIdentifier(const std::string& typeIdentifier, LoadCompletion completion) const;

    // For the host that plays the platform: waits until every load started on this provider has ended (its
    // completion has returned) or the deadline has passed; the number of loads still running.
    size_t waitForLoads(std::chrono::steady_clock::time_point deadline) const;

private:
    struct Registration {
        std::string typeIdentifier;
        ItemLoader loader;
    };
    struct LoadCounter;

    std::vector<Registration> registrations_;
    std::shared_ptr<LoadCounter> running_;
};

}  // namespace quillet::Platform::ShareKit
