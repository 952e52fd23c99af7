/*
 * Creates the root view on demand and lets the subclass fill it.
 */
#include "Platform/ShareKit/ViewController.h"

namespace quillet::Platform::ShareKit {

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        view_ = std::make_shared<View>();
        view_->identifier = "view";
        // view_ is already set here, so an override that calls view() gets it instead of starting
        // another load.
        viewDidLoad();
    }
    return view_;
}

}  // namespace quillet::Platform::ShareKit
