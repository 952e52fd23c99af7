/*
 * Hosts an extension's view controller: it wires up the responder chain and the context, then lays
 * out, taps and snapshots the view. After construction these steps run on the main queue through
 * onMain, which also waits for the work they queue in turn, so a caller sees the settled result.
 */
#include "Platform/ShareKit/ShareSheet.h"

#include "Platform/Foundation/DispatchQueue.h"

namespace quillet::Platform::ShareKit {

ShareSheet::ShareSheet(std::shared_ptr<ViewController> controller, std::vector<ExtensionItem> inputItems,
                       UI::Size screen, UserInterfaceStyle style)
    : controller_(std::move(controller)),
      context_(std::make_shared<ExtensionContext>(std::move(inputItems))),
      application_(std::make_shared<URLOpeningResponder>()),
      screen_(screen) {
    // The view that hosts the extension's view, then the application object.
    auto host = std::make_shared<Responder>();
    // The chain runs from the controller through the host, which does not answer open-URL, to the
    // application object, which does.
    host->setNextResponder(application_);
    controller_->setNextResponder(host);
    controller_->setExtensionContext(context_);
    controller_->setInterfaceStyle(style);
}

void ShareSheet::onMain(const std::function<void()>& work) {
    DispatchQueue::main().sync(work);
    DispatchQueue::main().waitUntilIdle();
}

void ShareSheet::layout() {
    const auto& root = controller_->view();
    root->setFrame({{0, 0}, screen_});
    root->layoutIfNeeded();
}

size_t ShareSheet::present(std::chrono::milliseconds loadTimeout) {
    // Set before the first layout, so the time that takes counts against the timeout too.
    auto deadline = std::chrono::steady_clock::now() + loadTimeout;
    onMain([this] { layout(); });
    size_t running = context_->waitForLoads(deadline);
    // Loads that have ended may have left work on the main queue; it is finished before returning.
    DispatchQueue::main().waitUntilIdle();
    return running;
}

void ShareSheet::setInterfaceStyle(UserInterfaceStyle style) {
    onMain([this, style] { controller_->setInterfaceStyle(style); });
}

void ShareSheet::tap(UI::Point point) {
    onMain([this, point] {
        // Brings the frames up to date, since the tap is located by them.
        layout();
        controller_->view()->tap(point);
    });
}

bool ShareSheet::tapView(const std::string& identifier) {
    bool found = false;
    onMain([&] {
        layout();
        auto view = controller_->view()->viewWithIdentifier(identifier);
        if (!view) return;
        found = true;
        UI::Point centre{view->frame().size.width / 2, view->frame().size.height / 2};
        // Adds up the origins to reach the root view's coordinates: a 40 by 20 view at (10, 5) in
        // a container at (0, 100) is tapped at (30, 115).
        for (auto v = view; v && v != controller_->view(); v = v->superview()) {
            centre.x += v->frame().origin.x;
            centre.y += v->frame().origin.y;
        }
        controller_->view()->tap(centre);
    });
    return found;
}

UI::View ShareSheet::snapshot() {
    UI::View tree;
    onMain([&] {
        layout();
        tree = controller_->view()->snapshot(controller_->interfaceStyle());
    });
    return tree;
}

}  // namespace quillet::Platform::ShareKit
