#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "Platform/ShareKit/DynamicColor.h"
#include "Platform/ShareKit/ExtensionContext.h"

namespace quillet::hosts {

// What the share sheet does with the share screen.
enum class ShareAction {
    show,    // prints the screen
    post,    // taps the save-as-task button
    note,    // taps the save-as-note button
    cancel,  // taps the cancel button
};

struct ShareRequest {
    std::vector<Platform::ShareKit::ExtensionItem> inputItems;
    Platform::ShareKit::UserInterfaceStyle appearance = Platform::ShareKit::UserInterfaceStyle::light;
    // How long the sheet waits for the items to load before it goes on without them.
    std::chrono::milliseconds loadTimeout{2000};
};

// Presents the share screen on the environment's device with the input items, waits for their loads, and
// then: `show` prints {"view": the screen's tree}; `post`, `note` and `cancel` tap their button and print
// {"opened": the URL opened or null, "completed": whether the request was completed, "error": null or
// {"domain", "code"} of the cancellation}. Loads still running after the timeout are named on stderr.
nlohmann::ordered_json runShare(ShareAction action, ShareRequest request);

}  // namespace quillet::hosts
