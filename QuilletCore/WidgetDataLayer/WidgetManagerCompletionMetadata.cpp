/*
 * Works out which occurrence a completion applies to and what is already known of it. Rows with
 * the task's createTime are gathered from the task documents, and the month source adds its repeat
 * facts and, when no document has the task, a substitute row. completionRow then picks one row,
 * and its effective time becomes the occurrence. The finished and repeating answers are merged
 * from every gathered row at that time, not from the picked row alone.
 */
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletionMetadata.h"

// Which occurrence of a task a widget tap means, and what is known about it.

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002SourceModel.h"

namespace quillet {

namespace {

constexpr uint64_t kMonth33002SourceMaxBytes = 1200000;

// What the month-33002 source document knows of a task: its repeat tasks whose own or parent identity is it.
struct RepeatSourceFacts {
    bool repeats = false;
    // Taken from the last matching task, while firstMatchRow keeps the first; 0 when nothing
    // matched.
    int64_t parent = 0;
    std::optional<ZVWidgetMonth33002TaskModel> hourlyTask;
    std::optional<ZVWidgetModel> firstMatchRow;
};

// The widget row that a repeat task of the source stands for.
ZVWidgetModel rowFromRepeatTask(const ZVWidgetMonth33002TaskModel& task) {
    ZVWidgetModel row;
    row.triggerTime = task.triggerTime;
    row.createTime = task.createTime;
    row.finishTime = task.finishTime;
    row.updateTime = task.updateTime;
    row.isFinish = task.isFinish;
    row.eventID = task.eventID;
    row.isLocalCalendarEvent = task.isLocalCalendarEvent;
    // Only a repeating task gets a value here; completionRow tests this field for 1 or more, so a
    // one-off's 0 counts as having none.
    row.tmptriggerTime = task.repeatType >= 1 ? task.triggerTime : 0;
    row.repeatType = task.repeatType;
    return row;
}

// A document that is absent or does not decode gives the default facts, so the completion goes on
// with the rows of the task documents alone.
RepeatSourceFacts repeatSourceFacts(int64_t taskCreateTime) {
    RepeatSourceFacts facts;
    auto text = WidgetManager::readContainerText(kWidgetMonth33002SourceFileName, kMonth33002SourceMaxBytes);
    if (!text) return facts;
    auto source = Platform::JSON::decode<ZVWidgetMonth33002SourceModel>(*text, Platform::JSON::Coding::mapper);
    if (!source) return facts;
    for (const auto& task : source->repeatTasks) {
        // With a tap on task 500, a source task created at 900 whose parent is 500 matches too,
        // and the substitute row then carries createTime 900.
        if (task.createTime != taskCreateTime && task.taskParentId != taskCreateTime) continue;
        facts.repeats = facts.repeats || task.repeatType > 0;
        if (task.repeatType == 5) facts.hourlyTask = task;
        facts.parent = task.taskParentId;
        if (!facts.firstMatchRow) facts.firstMatchRow = rowFromRepeatTask(task);
    }
    return facts;
}

}  // namespace

// The order matters: rows are gathered in it, and completionRow keeps the earlier of two equally
// good rows.
const std::vector<std::string>& WidgetManager::widgetTaskDocumentNames() {
    static const std::vector<std::string> names{kWidgetTaskJsonFileName, kWidgetTodayTaskJsonFileName,
                                                kWidgetTodayAndFutureTaskJsonFileName, kWidget30TaskJsonFileName,
                                                kWidgetMonthTaskJsonFileName};
    return names;
}

std::optional<WidgetManager::TaskCompletionMetadata> WidgetManager::taskCompletionMetadata(
    int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    std::vector<ZVWidgetModel> rows;
    for (const auto& name : widgetTaskDocumentNames()) {
        auto document = readTaskDocument(name);
        if (!document) continue;
        for (const auto& row : document->widgetModelArr) {
            // The same occurrence can come from several documents; the copies are all kept because
            // the merge below compares their finished states.
            if (row.createTime == taskCreateTime) rows.push_back(row);
        }
    }
    auto facts = repeatSourceFacts(taskCreateTime);
    if (rows.empty() && facts.firstMatchRow) rows.push_back(*facts.firstMatchRow);

    auto chosen = completionRow(rows, occurrenceTriggerTime);
    if (!chosen) return std::nullopt;
    // This can differ from the requested time, since completionRow falls back to another row when
    // none matches exactly.
    const int64_t occurrence = chosen->effectiveTime();

    TaskCompletionMetadata metadata;
    metadata.taskID = std::to_string(chosen->createTime);
    metadata.createTime = chosen->createTime;
    metadata.parentTaskIdentifier = facts.parent;
    metadata.originalTriggerTime = occurrence;
    // Starts true and is and-ed over the copies, so one open copy among finished ones makes it
    // false. The chosen row is itself among them, so the answer never rests on an empty set.
    metadata.wasFinishedBefore = true;
    bool anyRepeats = false, anyOneOff = false;
    for (const auto& row : rows) {
        if (row.effectiveTime() != occurrence) continue;
        metadata.wasFinishedBefore = metadata.wasFinishedBefore && row.isFinish;
        if (row.repeatType && *row.repeatType > 0) anyRepeats = true;
        if (row.repeatType && *row.repeatType == 0) anyOneOff = true;
    }
    // Any sign of repetition outweighs a one-off copy. Rows without a repeatType say nothing, and
    // with no evidence either way the field keeps its initial value.
    if (anyRepeats || facts.repeats) {
        metadata.isRepeatingTask = true;
    } else if (anyOneOff) {
        metadata.isRepeatingTask = false;
    }
    if (facts.hourlyTask) metadata.nextHourlyOccurrenceToday = nextHourlyOccurrenceToday(*facts.hourlyTask, occurrence);
    return metadata;
}

// One pass with a running choice. The first exact match wins wherever it stands, because every
// branch for an inexact choice lets an exact row replace it; without one, a choice effective today
// is kept.
std::optional<ZVWidgetModel> WidgetManager::completionRow(const std::vector<ZVWidgetModel>& in,
                                                          int64_t occurrenceTriggerTime) {
    if (in.empty()) return std::nullopt;
    const auto today = dayRange(Platform::Environment::current().now());
    auto isToday = [&](int64_t t) { return today.first <= t && t <= today.second; };
    auto isExact = [&](const ZVWidgetModel& row) {
        return occurrenceTriggerTime >= 1 && row.effectiveTime() == occurrenceTriggerTime;
    };

    const ZVWidgetModel* choice = &in.front();
    for (auto next = in.begin() + 1; next != in.end(); ++next) {
        const auto& c = *choice;
        const auto& n = *next;
        bool replace = false;
        if (isExact(c)) {
            replace = false;
        } else if (isToday(c.effectiveTime())) {
            replace = isExact(n);
        } else if (c.tmptriggerTime >= 1) {
            replace = isExact(n) || isToday(n.effectiveTime());
        } else if (n.tmptriggerTime >= 1) {
            // A row with a tmptriggerTime beats a choice without one, even when it is finished or
            // on another day.
            replace = true;
        } else {
            // Neither row has a tmptriggerTime here. With no time requested and nothing today,
            // finished 100, open 200, open 300 gives 200: open replaces finished, but not another
            // open row.
            replace = isExact(n) || isToday(n.triggerTime) || (c.isFinish && !n.isFinish);
        }
        if (replace) choice = &*next;
    }
    return *choice;
}

}  // namespace quillet
