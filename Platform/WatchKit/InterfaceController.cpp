/*
 * Answers text input requests through a replaceable callback and holds the application's root
 * controller. The callback runs on the caller's thread, while its results reach the completion
 * later on the main queue. Separate mutexes guard the callback and the root.
 */
#include "Platform/WatchKit/InterfaceController.h"

#include "Platform/Foundation/DispatchQueue.h"

namespace quillet::Platform::WatchKit {

namespace {

struct Responder {
    std::mutex mutex;
    TextInputResponder answer;
};

Responder& responder() {
    // Never deleted, so it stays usable while other static objects are being destroyed.
    static auto* r = new Responder();
    return *r;
}

}  // namespace

void setTextInputResponder(TextInputResponder answer) {
    std::lock_guard lock(responder().mutex);
    responder().answer = std::move(answer);
}

void InterfaceController::presentTextInputController(std::vector<std::string> suggestions, TextInputMode mode,
                                                     std::function<void(TextInputResults)> completion) {
    TextInputResponder answer;
    {
        std::lock_guard lock(responder().mutex);
        // Copied so that it runs without the lock; a responder calling setTextInputResponder would
        // otherwise deadlock.
        answer = responder().answer;
    }
    TextInputResults results;
    // Without a responder the completion still runs, with default results.
    if (answer) results = answer(TextInputRequest{std::move(suggestions), mode});
    DispatchQueue::main().async([completion = std::move(completion), results = std::move(results)] {
        if (completion) completion(results);
    });
}

Application& Application::shared() {
    static auto* application = new Application();
    return *application;
}

std::shared_ptr<InterfaceController> Application::rootInterfaceController() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void Application::setRootInterfaceController(std::shared_ptr<InterfaceController> controller) {
    std::lock_guard lock(mutex_);
    root_ = std::move(controller);
}

}  // namespace quillet::Platform::WatchKit
