#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// The paging arrows of widget 33002: moves the shown month, kept under "ZuvoLargeMonth33002MonthOffset" for every
// placed 33002 widget, by delta months within -600 ... 600 and reloads that widget kind. The read and the write
// of the offset are one locked update of the settings suite, so two quick taps move two months; the sum
// saturates (an offset far beyond the bounds comes back to the nearest one). A missing delta moves nothing.
class ZuvoLargeMonth33002SwitchIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "ZuvoLargeMonth33002SwitchIntent";
    static constexpr const char* kDelta = "delta";
    static constexpr const char* kMonthOffsetKey = "ZuvoLargeMonth33002MonthOffset";
    static constexpr const char* kWidgetKind = "ZuvoLargeMonthNew33002Widget";
    static constexpr int64_t kMaximumOffset = 600;

    std::optional<int64_t> delta;

    ZuvoLargeMonth33002SwitchIntent() = default;
    explicit ZuvoLargeMonth33002SwitchIntent(int64_t delta) : delta(delta) {}

    std::string typeName() const override { return kTypeName; }
    // A key of the table "QuilletCustom".
    std::string title() const override { return "Widget_33002_SwitchMonthIntent"; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override;

    // offset + delta limited to -600 ... 600; a sum beyond the integer range counts as beyond its bound.
    static int64_t switchedOffset(int64_t offset, int64_t delta);
};

}  // namespace quillet
