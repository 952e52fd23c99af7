#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/ShareKit/ExtensionContext.h"

namespace quillet {

// Loads the shared text as the share screens select it: every attachment of the first input item that has an
// item conforming to "public.text" is asked to load it (no waiting between them). Each load that yields a
// string writes a console line with the string's type and length (never the text, which may be private) and
// then hands the string to `show` on the main queue, while `owner` lives; so when several load, the last to
// reach the main queue stays. No input item, no attachment, a failed load or any other result (no item, data,
// a URL, formatted text) hands nothing, silently.
void showSharedText(const Platform::ShareKit::ExtensionContext& context, std::weak_ptr<const void> owner,
                    std::function<void(const std::string&)> show);

}  // namespace quillet
