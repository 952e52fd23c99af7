#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillet::Platform::WatchKit {

// What the system text input lets the user enter besides words.
enum class TextInputMode { plain, allowEmoji, allowAnimatedEmoji };

// One result of the text input: the text entered or dictated, or none for something that is not text (an
// animated emoji, a drawing).
struct TextInputResult {
    std::optional<std::string> text;
};

// What the app asked the text input for.
struct TextInputRequest {
    std::vector<std::string> suggestions;
    TextInputMode mode = TextInputMode::plain;
};

// The results of one input; none when the user dismissed it.
using TextInputResults = std::optional<std::vector<TextInputResult>>;

// Who answers the system text input on this device (the host, or a test) in the user's place. Without one, every
// input is dismissed.
using TextInputResponder = std::function<TextInputResults(const TextInputRequest&)>;
void setTextInputResponder(TextInputResponder responder);

// A screen controller of the app.
class InterfaceController {
public:
    // Shows the system text input. The completion gets the results later on the main queue
    // (Platform::DispatchQueue::main()).
    void presentTextInputController(std::vector<std::string> suggestions, TextInputMode mode,
                                    std::function<void(TextInputResults)> completion);
};

// The running watch application.
class Application {
public:
    static Application& shared();

    // The app's root controller; none before the platform has set up the app's interface.
    std::shared_ptr<InterfaceController> rootInterfaceController() const;
    // Set by the platform (the host, or a test) when it sets up the app's interface.
    void setRootInterfaceController(std::shared_ptr<InterfaceController> controller);

private:
    Application() = default;
    mutable std::mutex mutex_;
    std::shared_ptr<InterfaceController> root_;
};

}  // namespace quillet::Platform::WatchKit
