#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of a lock-screen widget as a single line: check box, title and, on a widget wider than 200 points,
// its day (and time). Fixed colours in either appearance. From system version 17 the check box is the data
// layer's completion button, so a tap finishes or reopens the task.
struct LockTodayCell {
    static constexpr std::string_view viewName = "LockTodayCell";

    ZVWidgetModel data;
    double scaleW = 1;
    double iconWH = 0;
    Platform::UI::Size temSize;  // only its width is read

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
};

// The row intent of LockTodayCell; no view builds it, the system may run it by name.
class LockIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "LockIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "LockIntent"; }

protected:
    Platform::AppIntents::IntentResult toggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish) override;
};

// The perform of the two lock-screen row intents (LockIntent, NewLockIntent): when finishing, one
// "task_finish_click" event under the event-log lock; then, under the completion lock, the completion with no
// occurrence given (the task documents choose it), on a Mac recorded with the snapshot coordinator and announced
// to the phone app. A completion that fails on a Mac throws Platform::Error "ZVMacWidgetMutation" 1, as every
// completion intent's does; the click stays recorded. Without a task (taskCreateTime never given) it does
// nothing and returns the empty result.
Platform::AppIntents::IntentResult performLockTaskToggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish);

}  // namespace quillet
