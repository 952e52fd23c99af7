#include "Platform/WatchKit/InterfaceController.h"

#include <gtest/gtest.h>

#include <future>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::WatchKit {
namespace {

// Makes the asynchronous input a blocking call: the completion fulfils a promise and get() waits
// for it. Capturing the local promise by reference holds because the function cannot return before
// the completion has run. The main queue must run on another thread than the caller's, or get()
// would wait forever.
TextInputResults present(InterfaceController& controller) {
    std::promise<TextInputResults> answered;
    controller.presentTextInputController({"yes"}, TextInputMode::allowEmoji,
                                          [&](TextInputResults results) { answered.set_value(std::move(results)); });
    return answered.get_future().get();
}

TEST(InterfaceController, TheResponderAnswersTheTextInputOnTheMainQueue) {
    InterfaceController controller;
    setTextInputResponder(nullptr);
    EXPECT_EQ(present(controller), std::nullopt) << "without anyone to answer, the input is dismissed";

    std::vector<TextInputRequest> asked;
    setTextInputResponder([&](const TextInputRequest& request) {
        asked.push_back(request);
        // One result with text and one without, to show that a result that is not text keeps its
        // place in the list.
        return TextInputResults({{std::string("Buy milk")}, {std::nullopt}});
    });
    auto results = present(controller);
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ((*results)[0].text, "Buy milk");
    EXPECT_EQ((*results)[1].text, std::nullopt);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].suggestions, std::vector<std::string>{"yes"});
    EXPECT_EQ(asked[0].mode, TextInputMode::allowEmoji);
    // The responder refers to the local list of requests, so it must be gone before the test
    // returns.
    setTextInputResponder(nullptr);
}

TEST(InterfaceDevice, KeepsThePlayedHapticsAndReportsTheSystemVersion) {
    testing::TestEnvironment environment;
    environment.env().systemVersion = {9, 2};
    auto& device = InterfaceDevice::current();
    EXPECT_EQ(device.systemVersion(), "9.2");
    // The device is shared, so haptics left by earlier code would otherwise show up in the
    // comparison below.
    device.clearPlayedHaptics();
    device.play(HapticType::click);
    device.play(HapticType::failure);
    EXPECT_EQ(device.playedHaptics(), (std::vector<HapticType>{HapticType::click, HapticType::failure}));
    EXPECT_EQ(int(HapticType::click), 8);
    EXPECT_EQ(name(HapticType::failure), "failure");
    device.clearPlayedHaptics();
}

TEST(Application, TheRootControllerIsThePlatformsToSet) {
    auto& app = Application::shared();
    auto root = std::make_shared<InterfaceController>();
    app.setRootInterfaceController(root);
    EXPECT_EQ(app.rootInterfaceController(), root);
    app.setRootInterfaceController(nullptr);
    EXPECT_EQ(app.rootInterfaceController(), nullptr);
}

}  // namespace
}  // namespace quillet::Platform::WatchKit
