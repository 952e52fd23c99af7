/*
 * Checks the timing mode's text form directly, then its JSON form through a small keyed record, so
 * the second test exercises the field table together with the codec.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/ZVFocusTimingMode.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {
namespace {

TEST(ZVFocusTimingMode, OnlyExactRawTextsMakeAMode) {
    const std::pair<const char*, std::optional<ZVFocusTimingMode>> cases[] = {
        {"timer", ZVFocusTimingMode::timer},
        {"stopwatch", ZVFocusTimingMode::stopwatch},
        {"STOPWATCH", std::nullopt},
        {"Timer", std::nullopt},
        {"", std::nullopt},
        {" timer", std::nullopt},
    };
    for (const auto& [raw, mode] : cases) EXPECT_EQ(focusTimingMode(raw), mode) << raw;
}

// The mode as a field of a keyed record, as the live activity's content state holds it.
struct ModeHolder {
    ZVFocusTimingMode timingMode = ZVFocusTimingMode::timer;
};

}  // namespace
}  // namespace quillet

// A specialization must stand in a namespace enclosing its template, so the anonymous namespace is
// closed before it and reopened after it. It must also come before the first encode or decode of
// ModeHolder.
template <>
constexpr auto quillet::Platform::JSON::fields<quillet::ModeHolder> =
    quillet::Platform::JSON::table(quillet::Platform::JSON::required("timingMode", &quillet::ModeHolder::timingMode));

namespace quillet {
namespace {

TEST(ZVFocusTimingMode, JSONIsTheRawText) {
    using Platform::JSON::Coding;
    EXPECT_EQ(Platform::JSON::encodeString(ModeHolder{ZVFocusTimingMode::timer}), R"({"timingMode":"timer"})");
    auto decoded = Platform::JSON::decode<ModeHolder>(std::string(R"({"timingMode":"stopwatch"})"), Coding::keyed);
    // Stops the test on failure, because the next check dereferences the result.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->timingMode, ZVFocusTimingMode::stopwatch);
    // Wrong case, a number, null and an absent field must all fail; "{}" does so because the field
    // is declared required, so the member's default of timer does not stand in for it.
    for (const char* bad : {R"({"timingMode":"Stopwatch"})", R"({"timingMode":1})", R"({"timingMode":null})", "{}"}) {
        EXPECT_FALSE(Platform::JSON::decode<ModeHolder>(std::string(bad), Coding::keyed)) << bad;
    }
}

}  // namespace
}  // namespace quillet
