/*
 * Asks attachments for their text and carries each string from the load's completion handler to
 * the main queue, where the caller's callback runs. The loads are independent, so nothing here
 * orders or joins them.
 */
#include "QuilletShare/ShareTextLoading.h"

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/ShareKit/TypeIdentifiers.h"

namespace quillet {

using namespace Platform::ShareKit;

namespace {

void logSharedText(const std::string& text) {
    auto length = std::to_string(text.size()) + (text.size() == 1 ? " byte" : " bytes");
    Platform::Console::log(Platform::formatConsole("Shared Text: %@", {"string, " + length}));
}

}  // namespace

void showSharedText(const ExtensionContext& context, std::weak_ptr<const void> owner,
                    std::function<void(const std::string&)> show) {
    const auto& items = context.inputItems();
    if (items.empty()) return;
    const std::string type(TypeIdentifiers::text);
    for (const auto& provider : items.front().attachments) {
        if (!provider || !provider->hasItemConformingToTypeIdentifier(type)) continue;
        provider->loadItemForTypeIdentifier(type, [owner, show](LoadedItem item, std::optional<Platform::Error>) {
            auto* text = std::get_if<std::string>(&item);
            if (!text) return;
            // Logged before the capture below moves the string out of the item.
            logSharedText(*text);
            Platform::DispatchQueue::main().async([owner, show, text = std::move(*text)] {
                // The lock keeps the owner alive until show returns, so show may use a raw pointer
                // to it.
                if (auto alive = owner.lock()) show(text);
            });
        });
    }
}

}  // namespace quillet
