// The share flow: loading the shared text, saving it as a task or a note through a deep link into the phone
// app, and cancelling.
#include <optional>
#include <string>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/URL.h"
#include "Platform/ShareKit/URLQueryEncoding.h"
#include "QuilletShare/CustomViewController.h"
#include "QuilletShare/ShareTextLoading.h"

namespace quillet {

namespace {

// The phone app's links for a new task and a new note; "%@" takes the shared text.
std::optional<std::string> linkFormat(int64_t tag) {
    switch (tag) {
        case CustomViewController::kTaskButtonTag:
            return "quillet://sharetask=%@";
        case CustomViewController::kNoteButtonTag:
            return "quillet://sharenotes=%@";
        default:
            return std::nullopt;
    }
}

}  // namespace

void CustomViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    prepareUI();
    getPostText();
}

void CustomViewController::getPostText() {
    auto context = extensionContext();
    if (!context) return;
    showSharedText(*context, weak_from_this(), [this](const std::string& text) {
        oneTitleLabel()->text = text;
        notesTitleLabel()->text = text;
    });
}

void CustomViewController::didSeleNewPost(Button& sender) {
    openAppWithButton(sender);
    if (auto context = extensionContext()) context->completeRequestReturningItems({}, nullptr);
}

void CustomViewController::tapPost() {
    didSeleNewPost(*oneSaveBtn());
}

void CustomViewController::openAppWithButton(const Button& button) {
    auto format = linkFormat(button.tag);
    if (!format) return;
    // Before any text has arrived the label is empty and so is the link's payload. The phone app decodes the
    // whole link, so it is encoded as a query, "&" and "=" in the text included.
    auto link =
        Platform::ShareKit::percentEncodingForURLQuery(Platform::formatConsole(*format, {oneTitleLabel()->text}));
    if (!Platform::URL::isValid(link)) return;
    // The walk starts past the controller and the view that hosts it, and the first responder that answers the
    // open-URL message is the only one sent it: the phone app is opened once.
    auto hosting = nextResponder();
    for (auto responder = hosting ? hosting->nextResponder() : nullptr; responder;
         responder = responder->nextResponder()) {
        if (responder->respondsToOpenURL()) {
            responder->openURL(link);
            return;
        }
    }
}

void CustomViewController::cancelBtnClickHandler() {
    if (auto context = extensionContext()) context->cancelRequestWithError(Platform::Error("CustomShareError", 3072));
}

}  // namespace quillet
