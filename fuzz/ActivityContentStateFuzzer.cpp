// Live-activity content states as the phone app publishes them: a state that decodes comes back equal from its own
// encoding, and its presentations build and resolve; the same bytes as attributes decode or fail cleanly.
#include <string>

#include "Platform/ActivityKit/ActivityCoding.h"
#include "Platform/UI/Resolve.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityViews.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;
using State = testwidgetAttributes::ContentState;

namespace {

void resolveAll(const State& state) {
    const Platform::UI::EnvironmentValues environment;
    Platform::UI::resolve(focusActivityLockScreen(state), {369, 160}, environment);
    auto island = focusActivityDynamicIsland(state);
    for (const auto& region : island.expanded) Platform::UI::resolve(region.content, {369, 160}, environment);
    for (const auto& view : {island.compactLeading, island.compactTrailing, island.minimal}) {
        Platform::UI::resolve(view, {62, 36}, environment);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const auto bytes = fuzzing::text(data, size);
    try {
        const Platform::ActivityKit::KeyedDecodingContainer container(bytes);
        try {
            testwidgetAttributes::decode(container);
        } catch (const Platform::ActivityKit::DecodingError&) {
        }
        const auto state = State::decode(container);
        Platform::ActivityKit::KeyedEncodingContainer encoded;
        state.encode(encoded);
        if (State::decode(Platform::ActivityKit::KeyedDecodingContainer(encoded.text())) != state) {
            fuzzing::fail("a decoded content state does not come back from its own encoding");
        }
        resolveAll(state);
    } catch (const Platform::ActivityKit::DecodingError&) {
    }
    return 0;
}
