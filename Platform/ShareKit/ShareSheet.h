#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ShareKit/ExtensionContext.h"
#include "Platform/ShareKit/Responder.h"
#include "Platform/ShareKit/ViewController.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::ShareKit {

// Plays the sharing app's share sheet for a share extension: it hands the extension's view controller the input
// items, presents its view over the whole screen in an appearance, taps its screen as a finger does, and
// reports how the request ended and which URLs were opened. The controller's responder chain runs through the
// view that hosts it to the application object, which opens URLs. All work on the controller runs on the main
// queue; call the sheet from any other thread.
class ShareSheet {
public:
    ShareSheet(std::shared_ptr<ViewController> controller, std::vector<ExtensionItem> inputItems, UI::Size screen,
               UserInterfaceStyle style = UserInterfaceStyle::unspecified);

    // Loads the controller's view (its viewDidLoad may start loading items), then waits until the loads have
    // ended, at most `loadTimeout`, and the main queue has run what they posted. The number of loads still
    // running: the sheet goes on without them.
    size_t present(std::chrono::milliseconds loadTimeout);
    // Changes the appearance while the view is shown.
    void setInterfaceStyle(UserInterfaceStyle style);
    // A tap at a point of the screen, and at the centre of the view with that identifier (false when the view
    // has none); each waits until the main queue has run what the tap posted.
    void tap(UI::Point point);
    bool tapView(const std::string& identifier);
    // The screen as drawn now: the controller's view tree laid out, with colours resolved.
    UI::View snapshot();

    const ExtensionContext& context() const { return *context_; }
    const std::vector<std::string>& openedURLs() const { return application_->openedURLs(); }

private:
    // Runs the work on the main queue and waits for it and for what it posted.
    void onMain(const std::function<void()>& work);
    // Lays out the controller's view at the screen's size (on the main queue).
    void layout();

    std::shared_ptr<ViewController> controller_;
    std::shared_ptr<ExtensionContext> context_;
    std::shared_ptr<URLOpeningResponder> application_;
    UI::Size screen_;
};

}  // namespace quillet::Platform::ShareKit
