/*
 * Runs one share action against a simulated share sheet: it presents the view controller with the
 * items, then either dumps the view tree or taps a button and reports what the extension did.
 */
#include "Hosts/quillet-share/ShareCommands.h"

#include <iostream>
#include <memory>

#include "Platform/ShareKit/ShareSheet.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ViewJSON.h"
#include "QuilletShare/CustomViewController.h"

namespace quillet::hosts {

namespace {

// The strings must match the view identifiers exactly as spelled. Showing has no button and gives
// null, so runShare returns before tapping in that case.
const char* buttonOf(ShareAction action) {
    switch (action) {
        case ShareAction::post:
            return "oneSaveBtn";
        case ShareAction::note:
            return "twoSaveBtn";
        case ShareAction::cancel:
            return "cacelBtn";
        case ShareAction::show:
            break;
    }
    return nullptr;
}

}  // namespace

nlohmann::ordered_json runShare(ShareAction action, ShareRequest request) {
    using Platform::ShareKit::ExtensionContext;
    Platform::ShareKit::ShareSheet sheet(std::make_shared<CustomViewController>(), std::move(request.inputItems),
                                         Platform::UI::screenSize(), request.appearance);
    // A count above zero means the timeout ran out first; that is a warning, not a failure, and
    // goes to the error stream to keep the document separate.
    if (size_t running = sheet.present(request.loadTimeout)) {
        std::cerr << "quillet-share: " << running << " item load(s) still running after "
                  << static_cast<double>(request.loadTimeout.count()) / 1000 << " s; going on without them"
                  << std::endl;
    }
    if (action == ShareAction::show) return {{"view", Platform::UI::toJSON(sheet.snapshot())}};

    sheet.tapView(buttonOf(action));
    const auto& context = sheet.context();
    // The error stays null unless the request was cancelled.
    nlohmann::ordered_json error = nullptr;
    if (auto cancelled = context.cancellationError())
        error = {{"domain", cancelled->domain}, {"code", cancelled->code}};
    // Only the first opened URL is reported, or null when there is none.
    const auto& opened = sheet.openedURLs();
    return {{"opened", opened.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(opened.front())},
            {"completed", context.state() == ExtensionContext::State::completed},
            {"error", std::move(error)}};
}

}  // namespace quillet::hosts
