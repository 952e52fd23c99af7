#pragma once

#include <optional>
#include <vector>

#include "Platform/Foundation/Date.h"

namespace quillet::Platform::WidgetKit {

// When the widget service asks for the next timeline.
struct ReloadPolicy {
    enum class Kind { atEnd, after, never };
    Kind kind = Kind::atEnd;
    std::optional<Date> date;  // for after

    static ReloadPolicy atEnd() { return {}; }
    static ReloadPolicy after(Date date) { return {Kind::after, date}; }
    static ReloadPolicy never() { return {Kind::never, std::nullopt}; }
    bool operator==(const ReloadPolicy&) const = default;
};

template <typename Entry>
struct Timeline {
    std::vector<Entry> entries;
    ReloadPolicy policy;
};

}  // namespace quillet::Platform::WidgetKit
