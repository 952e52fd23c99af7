/*
 * Exercises type conformance, item loading and the ending of an extension request. The load tests
 * register loaders with a provider, ask for an item by type and get it through a completion, with
 * a promise and a future carrying values back to the test. The count from waitForLoads tells a
 * load that is still pending from one that has ended. The context test ends a request in both
 * orders and checks which call decided the state.
 */
#include "Platform/ShareKit/ItemProvider.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "Platform/ShareKit/ExtensionContext.h"
#include "Platform/ShareKit/TypeIdentifiers.h"

namespace quillet::Platform::ShareKit {
namespace {

using Clock = std::chrono::steady_clock;

TEST(TypeIdentifiers, TextTypesConformToText) {
    // The relation runs one way: public.plain-text conforms to public.text, but not the reverse.
    // An app's own identifier still conforms to itself.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"public.text", "public.text", true},
        {"public.plain-text", "public.text", true},
        {"public.utf8-plain-text", "public.text", true},
        {"public.html", "public.text", true},
        {"public.url", "public.text", false},
        {"public.png", "public.text", false},
        {"public.png", "public.image", true},
        {"public.text", "public.plain-text", false},
        {"com.example.notes", "com.example.notes", true},
        {"com.example.notes", "public.text", false},
        {"", "public.text", false},
    };
    for (const auto& [type, target, conforms] : cases) {
        EXPECT_EQ(TypeIdentifiers::conforms(type, target), conforms) << type << " -> " << target;
    }
}

// Loads the type and waits for the completion's result.
std::pair<LoadedItem, std::optional<Error>> load(const ItemProvider& provider, const std::string& type) {
    // The completion writes to this local by reference, so get() has to block here until it has
    // run. A promise takes one value: a second completion call would make set_value throw.
    std::promise<std::pair<LoadedItem, std::optional<Error>>> result;
    provider.loadItemForTypeIdentifier(type, [&](LoadedItem item, std::optional<Error> error) {
        result.set_value({std::move(item), std::move(error)});
    });
    return result.get_future().get();
}

TEST(ItemProvider, LoadsTheFirstConformingItemOnAnotherThread) {
    ItemProvider provider;
    // The image is registered first, so getting "hi" for public.text shows that the choice goes by
    // conformance, not by order alone.
    provider.registerItem("public.png", [](const LoadCompletion& done) { done(LoadedData{"png"}, std::nullopt); });
    provider.registerItem("public.plain-text",
                          [](const LoadCompletion& done) { done(std::string("hi"), std::nullopt); });
    EXPECT_TRUE(provider.hasItemConformingToTypeIdentifier("public.text"));
    EXPECT_FALSE(provider.hasItemConformingToTypeIdentifier("public.url"));

    auto [text, error] = load(provider, "public.text");
    EXPECT_EQ(text, LoadedItem(std::string("hi")));
    EXPECT_FALSE(error);
    auto [missing, missingError] = load(provider, "public.url");
    EXPECT_EQ(missing, LoadedItem());
    ASSERT_TRUE(missingError);
    EXPECT_EQ(missingError->domain, "ItemProviderError");
    // The future is ready while the completion may still be running, so the load can still be
    // counted at this point. The ten seconds are only an upper limit.
    EXPECT_EQ(provider.waitForLoads(Clock::now() + std::chrono::seconds(10)), 0u);
}

TEST(ItemProvider, CountsLoadsUntilTheirCompletionHasRunOnce) {
    // The test holds the loader's completion and ends the load itself.
    std::promise<LoadCompletion> held;
    ItemProvider provider;
    provider.registerItem("public.text", [&](LoadCompletion done) { held.set_value(std::move(done)); });
    int calls = 0;
    provider.loadItemForTypeIdentifier("public.text", [&](LoadedItem, std::optional<Error>) { ++calls; });
    // Blocks until the loader has been called, so the load has certainly started before the count
    // is read.
    auto completion = held.get_future().get();
    EXPECT_EQ(provider.waitForLoads(Clock::now()), 1u) << "still running";

    completion(std::string("late"), std::nullopt);
    // The repeated call must neither reach the caller again nor lower the count a second time.
    completion(std::string("again"), std::nullopt);
    EXPECT_EQ(provider.waitForLoads(Clock::now()), 0u);
    EXPECT_EQ(calls, 1);
}

TEST(ExtensionContext, TheFirstEndOfTheRequestCounts) {
    ExtensionContext cancelled({});
    cancelled.cancelRequestWithError(Error("CustomShareError", 3072));
    cancelled.completeRequestReturningItems({}, nullptr);
    EXPECT_EQ(cancelled.state(), ExtensionContext::State::cancelled);
    EXPECT_EQ(cancelled.cancellationError()->code, 3072);
    // The completion that came too late changes no state, yet it is counted: one cancel and one
    // complete make 2.
    EXPECT_EQ(cancelled.endRequests(), 2);

    ExtensionContext completed({ExtensionItem{}});
    bool handled = false;
    // `handled` turns true only if the handler runs and is told that the request did not expire.
    completed.completeRequestReturningItems({}, [&](bool expired) { handled = !expired; });
    completed.cancelRequestWithError(Error("CustomShareError", 3072));
    EXPECT_EQ(completed.state(), ExtensionContext::State::completed);
    EXPECT_FALSE(completed.cancellationError());
    EXPECT_EQ(completed.returnedItemCount(), 0u);
    EXPECT_TRUE(handled);
    EXPECT_EQ(completed.inputItems().size(), 1u);
}

}  // namespace
}  // namespace quillet::Platform::ShareKit
