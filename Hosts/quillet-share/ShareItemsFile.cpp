/*
 * Builds the input items of a share from a JSON file or from one plain text. The file is read
 * whole under a size cap, parsed, and walked item by item; each attachment becomes an item
 * provider whose load gives a value, gives nothing, fails or never ends. A wrong shape ends in
 * refuse, which throws, so a caller gets the full list or an exception, not a partial list.
 */
#include "Hosts/quillet-share/ShareItemsFile.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Platform/Foundation/Files.h"

namespace quillet::hosts {

namespace {

using Json = nlohmann::json;
using namespace Platform::ShareKit;

// The limit is also spelled out in readShareItems' error text, so the two change together.
constexpr uint64_t kMaxItemsFileBytes = 64ull * 1024 * 1024;

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw std::invalid_argument("--items " + path + ": " + why);
}

// The caller checks first that the key is there: for a missing one, at() would throw the JSON
// library's own exception instead of a refusal naming the file.
std::string textValue(const Json& attachment, const char* key, const std::string& path) {
    const auto& value = attachment.at(key);
    if (!value.is_string()) refuse(path, std::string("\"") + key + "\" must be a text");
    return value.get<std::string>();
}

std::shared_ptr<ItemProvider> provider(const Json& attachment, const std::string& path) {
    if (!attachment.is_object()) refuse(path, "an attachment must be an object");
    if (!attachment.contains("type") || !attachment["type"].is_string()) refuse(path, "an attachment needs a \"type\"");
    auto type = attachment["type"].get<std::string>();

    // Counts the keys present, whatever their values: "text" with "url" gives 2 and is refused,
    // while 0 is allowed and means a load that ends without an item.
    int loads = 0;
    for (const char* key : {"text", "url", "data", "formattedText", "fails", "neverLoads"})
        loads += attachment.contains(key);
    if (loads > 1) refuse(path, "an attachment loads one thing");
    for (const char* key : {"fails", "neverLoads"}) {
        // Compared as JSON, so false, 1 and "true" are all refused; leaving the key out is the way
        // to say no.
        if (attachment.contains(key) && attachment[key] != true)
            refuse(path, std::string("\"") + key + "\" must be true");
    }

    if (attachment.contains("fails")) {
        auto failing = std::make_shared<ItemProvider>();
        failing->registerItem(type, [](const LoadCompletion& done) {
            done(std::monostate{}, Platform::Error("ItemProviderError", -1100, "the sharing app could not load it"));
        });
        return failing;
    }
    if (attachment.contains("neverLoads")) {
        // The sharing app keeps the completion and never calls it.
        auto stalled = std::make_shared<ItemProvider>();
        // The handler shares ownership of this list, so the completions it takes stay alive as
        // long as the handler does.
        auto held = std::make_shared<std::vector<LoadCompletion>>();
        stalled->registerItem(type, [held](LoadCompletion done) { held->push_back(std::move(done)); });
        return stalled;
    }
    // Stays default-constructed when none of the keys below is present.
    LoadedItem item;
    if (attachment.contains("text")) item = textValue(attachment, "text", path);
    if (attachment.contains("url")) item = LoadedURL{textValue(attachment, "url", path)};
    if (attachment.contains("data")) item = LoadedData{textValue(attachment, "data", path)};
    if (attachment.contains("formattedText")) item = LoadedFormattedText{textValue(attachment, "formattedText", path)};
    return ItemProvider::withItem(std::move(type), std::move(item));
}

}  // namespace

std::vector<ExtensionItem> readShareItems(const std::string& path) {
    auto bytes = Platform::Files::readCapped(path, kMaxItemsFileBytes);
    if (!bytes) refuse(path, "cannot be read (or is larger than 64 MiB)");
    // With exceptions off, malformed text gives a discarded value, which becomes a refusal like
    // the others.
    auto document = Json::parse(*bytes, nullptr, /*allow_exceptions*/ false);
    if (document.is_discarded()) refuse(path, "not JSON");
    if (!document.is_array()) refuse(path, "not an array of items");
    std::vector<ExtensionItem> items;
    for (const auto& entry : document) {
        if (!entry.is_object()) refuse(path, "an item must be an object");
        ExtensionItem item;
        // An item without "attachments" is kept, with an empty list.
        if (entry.contains("attachments")) {
            const auto& attachments = entry["attachments"];
            if (!attachments.is_array()) refuse(path, "\"attachments\" must be an array");
            for (const auto& attachment : attachments) item.attachments.push_back(provider(attachment, path));
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<ExtensionItem> textShareItems(const std::string& text) {
    return {ExtensionItem{{ItemProvider::withItem("public.plain-text", text)}}};
}

}  // namespace quillet::hosts
