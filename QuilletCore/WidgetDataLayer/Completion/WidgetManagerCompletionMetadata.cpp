/*
 * Works out, for a tap on a task, which occurrence it completes and whether that occurrence was
 * already finished, repeats, or has a next hourly time today. readWidgetTaskDocuments reads the
 * five documents in parallel, keeping the task's rows, their byte spans and the open file, so that
 * a rewrite can work from the same read. taskCompletionMetadata joins those rows in document
 * order, adds the facts of the month-33002 source and lets completionRow pick the row that settles
 * the occurrence. Nothing here writes a file; a document that cannot be used gives no rows and
 * leaves its status for the caller.
 */
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"

// Which occurrence of a task a widget tap means, and what is known about it.

#include "Platform/Foundation/ConcurrentWork.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/JSONStream.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"

namespace quillet {

namespace {

namespace JSON = Platform::JSON;
using JSON::Status;

// What the month-33002 source document knows of a task: its repeat tasks whose own or parent identity is it.
struct RepeatSourceFacts {
    // Over several matches this turns true once one of them repeats, parent and hourlyTask keep
    // the last value, and firstMatchRow keeps the first.
    bool repeats = false;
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
    // A repeat task's trigger time also serves as its occurrence time; a one-off gets 0, which
    // completionRow treats as a plain row.
    row.tmptriggerTime = task.repeatType >= 1 ? task.triggerTime : 0;
    row.repeatType = task.repeatType;
    return row;
}

// The repeat tasks of the source document, read one at a time (the document is as large as the task list); a
// later list of repeat tasks replaces the facts of an earlier one, as when decoding.
class RepeatSourceReader : public JSON::ObjectStreamReader {
public:
    explicit RepeatSourceReader(int64_t taskCreateTime) : taskCreateTime_(taskCreateTime) {}
    RepeatSourceFacts facts;

    bool streamsElements(const JSON::Path& array) const override {
        return array.size() == 1 && array[0] == "repeatTasks";
    }
    Status member(const JSON::Path&, JSON::detail::Value& value, JSON::Span) override {
        // The value has to be consumed for the stream to reach the next member, so a value that
        // cannot be skipped makes the whole document broken.
        return JSON::detail::skip(value, 1) == Status::ok ? Status::ok : Status::broken;
    }
    void arrayBegins(const JSON::Path&) override { facts = {}; }
    Status element(const JSON::Path&, JSON::detail::Value& value, JSON::Span) override {
        ZVWidgetMonth33002TaskModel task;
        Status status = JSON::detail::decodeValue(value, task, JSON::Coding::mapper, 2);
        // A broken status ends the read; any other decoding failure passes over this element
        // alone, so the tasks after it are still read.
        if (status == Status::broken) return status;
        if (status != Status::ok || (task.createTime != taskCreateTime_ && task.taskParentId != taskCreateTime_)) {
            return Status::ok;
        }
        facts.repeats = facts.repeats || task.repeatType > 0;
        facts.parent = task.taskParentId;
        if (!facts.firstMatchRow) facts.firstMatchRow = rowFromRepeatTask(task);
        if (task.repeatType == 5) facts.hourlyTask = std::move(task);
        return Status::ok;
    }

private:
    int64_t taskCreateTime_;
};

// A missing or unreadable source gives empty facts and no error. Facts gathered before a broken
// stream stopped are dropped too, and the metadata then rests on the task's rows alone.
RepeatSourceFacts repeatSourceFacts(int64_t taskCreateTime) {
    auto status = TaskDocumentStatus::ok;
    auto file = openTaskDocument(kWidgetMonth33002SourceFileName, status);
    if (!file) return {};
    RepeatSourceReader reader(taskCreateTime);
    if (JSON::streamObject(*file, reader) != Status::ok) return {};
    return reader.facts;
}

// The task's rows of a document being read.
class TaskRowsOf : public TaskRowReader {
public:
    TaskRowsOf(WidgetManager::TaskDocumentRows& document, int64_t taskCreateTime)
        : document_(document), taskCreateTime_(taskCreateTime) {}
    void restart() override {
        // Rows and spans are parallel lists, so they are cleared together.
        document_.rows.clear();
        document_.spans.clear();
    }
    bool choosesRows() const override { return true; }
    bool wants(const TaskRowTimes& times) override { return times.createTime == taskCreateTime_; }
    void row(ZVWidgetModel&& row, const Platform::Files::ByteRange& span) override {
        document_.rows.push_back(std::move(row));
        document_.spans.push_back(span);
    }

private:
    WidgetManager::TaskDocumentRows& document_;
    int64_t taskCreateTime_;
};

}  // namespace

const std::vector<std::string>& WidgetManager::widgetTaskDocumentNames() {
    static const std::vector<std::string> names{kWidgetTaskJsonFileName, kWidgetTodayTaskJsonFileName,
                                                kWidgetTodayAndFutureTaskJsonFileName, kWidget30TaskJsonFileName,
                                                kWidgetMonthTaskJsonFileName};
    return names;
}

WidgetManager::TaskDocumentRows WidgetManager::readTaskDocumentRows(const std::string& name, int64_t taskCreateTime) {
    TaskDocumentRows document{.name = name};
    document.file = openTaskDocument(name, document.status);
    if (!document.file) return document;
    TaskRowsOf rows(document, taskCreateTime);
    document.status = streamTaskDocument(*document.file, rows, document.head);
    // Where each of the task's rows ends, for its rewrite.
    for (auto& span : document.spans) {
        // An end of 0 marks a span whose end is not known yet; it is found by scanning the value
        // from its beginning. One failed scan makes the document unreadable, and the remaining
        // spans are then left alone.
        if (document.status != TaskDocumentStatus::ok || span.end != 0) continue;
        auto end = JSON::valueEnd(*document.file, span.begin);
        if (end) {
            span.end = *end;
        } else {
            document.status = TaskDocumentStatus::unreadable;
        }
    }
    // Rows gathered before a failure must not count, or half a document could decide which
    // occurrence is meant.
    if (document.status != TaskDocumentStatus::ok) rows.restart();
    return document;
}

std::vector<WidgetManager::TaskDocumentRows> WidgetManager::readWidgetTaskDocuments(int64_t taskCreateTime) {
    const auto& names = widgetTaskDocumentNames();
    // Sized beforehand, so that each read assigns an element of its own and the order of the names
    // holds whichever read ends first.
    std::vector<TaskDocumentRows> documents(names.size());
    Platform::ConcurrentWork::forEach(names.size(),
                                      [&](size_t i) { documents[i] = readTaskDocumentRows(names[i], taskCreateTime); });
    return documents;
}

std::optional<WidgetManager::TaskCompletionMetadata> WidgetManager::taskCompletionMetadata(
    int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    return taskCompletionMetadata(readWidgetTaskDocuments(taskCreateTime), taskCreateTime, occurrenceTriggerTime);
}

std::optional<WidgetManager::TaskCompletionMetadata> WidgetManager::taskCompletionMetadata(
    const std::vector<TaskDocumentRows>& documents, int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    std::vector<ZVWidgetModel> rows;
    for (const auto& document : documents) rows.insert(rows.end(), document.rows.begin(), document.rows.end());
    auto facts = repeatSourceFacts(taskCreateTime);
    // The source supplies a row only when no document holds the task. That row carries the source
    // task's own createTime, which differs from the one asked for when the match was by parent.
    if (rows.empty() && facts.firstMatchRow) rows.push_back(*facts.firstMatchRow);

    auto chosen = completionRow(rows, occurrenceTriggerTime);
    if (!chosen) return std::nullopt;
    const int64_t occurrence = chosen->effectiveTime();

    TaskCompletionMetadata metadata;
    metadata.taskID = std::to_string(chosen->createTime);
    metadata.createTime = chosen->createTime;
    metadata.parentTaskIdentifier = facts.parent;
    metadata.originalTriggerTime = occurrence;
    // Starts true and is lowered by an open row. The chosen row is itself among the rows of this
    // occurrence, so the loop below tests at least one.
    metadata.wasFinishedBefore = true;
    bool anyRepeats = false, anyOneOff = false;
    for (const auto& row : rows) {
        if (row.effectiveTime() != occurrence) continue;
        metadata.wasFinishedBefore = metadata.wasFinishedBefore && row.isFinish;
        if (row.repeatType && *row.repeatType > 0) anyRepeats = true;
        if (row.repeatType && *row.repeatType == 0) anyOneOff = true;
    }
    // One repeating row, or a repeating source task, outweighs one-off rows; when neither kind is
    // known the value stays unset.
    if (anyRepeats || facts.repeats) {
        metadata.isRepeatingTask = true;
    } else if (anyOneOff) {
        metadata.isRepeatingTask = false;
    }
    if (facts.hourlyTask) metadata.nextHourlyOccurrenceToday = nextHourlyOccurrenceToday(*facts.hourlyTask, occurrence);
    return metadata;
}

std::optional<ZVWidgetModel> WidgetManager::completionRow(const std::vector<ZVWidgetModel>& in,
                                                          int64_t occurrenceTriggerTime) {
    if (in.empty()) return std::nullopt;
    const auto today = dayRange(Platform::Environment::current().now());
    auto isToday = [&](int64_t t) { return today.first <= t && t <= today.second; };
    auto isExact = [&](const ZVWidgetModel& row) {
        return occurrenceTriggerTime >= 1 && row.effectiveTime() == occurrenceTriggerTime;
    };

    // One pass keeps the best row so far. In each branch but the first an exact row replaces the
    // choice, so the first exact row wins wherever it stands; without one, the first row of today
    // wins.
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
            replace = true;
        } else {
            // Both rows are plain here. With no occurrence given, a finished row of yesterday
            // gives way to an open one of tomorrow through the last test; in the reverse order the
            // open row stays.
            replace = isExact(n) || isToday(n.triggerTime) || (c.isFinish && !n.isFinish);
        }
        if (replace) choice = &*next;
    }
    return *choice;
}

}  // namespace quillet
