#pragma once

#include <memory>

#include "Platform/ShareKit/DynamicColor.h"
#include "Platform/ShareKit/ExtensionContext.h"
#include "Platform/ShareKit/Responder.h"
#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {

// A view controller: a responder that owns a root view, loaded on first use, and the extension context of the
// request it serves. It is made with std::make_shared and used on the main queue.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    // The root view: the first access makes it (a plain view named "view") and then runs viewDidLoad.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }

    std::shared_ptr<ExtensionContext> extensionContext() const { return extensionContext_; }
    void setExtensionContext(std::shared_ptr<ExtensionContext> context) { extensionContext_ = std::move(context); }

    // The appearance of its trait collection.
    UserInterfaceStyle interfaceStyle() const { return interfaceStyle_; }
    void setInterfaceStyle(UserInterfaceStyle style) { interfaceStyle_ = style; }

protected:
    // Runs once the root view is loaded; the base class's step does nothing.
    virtual void viewDidLoad() {}

private:
    std::shared_ptr<View> view_;
    std::shared_ptr<ExtensionContext> extensionContext_;
    UserInterfaceStyle interfaceStyle_ = UserInterfaceStyle::unspecified;
};

}  // namespace quillet::Platform::ShareKit
