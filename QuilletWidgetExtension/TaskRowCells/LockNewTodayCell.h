#pragma once

#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of the lock-screen today list: check box, title and, on a row wider than 200 points, the day (and
// time). Fixed colours, whatever the skin. From system version 17 the check box and the title together are the
// row completion button.
struct LockNewTodayCell {
    static constexpr std::string_view viewName = "LockNewTodayCell";

    ZVWidgetModel data;
    double scaleW = 1;
    double iconWH = 0;
    Platform::UI::Size temSize;  // only its width is read

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
    // The check box followed by the title.
    Platform::UI::View completionLabel(const Platform::UI::EnvironmentValues& env) const;
};

// The row intent of the lock-screen today row: it runs the lock rows' perform (performLockTaskToggle).
class NewLockIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "NewLockIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "NewLockIntent"; }

protected:
    Platform::AppIntents::IntentResult toggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish) override;
};

}  // namespace quillet
