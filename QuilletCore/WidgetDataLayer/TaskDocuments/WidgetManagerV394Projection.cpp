/*
 * Reads, refreshes and edits the stored projection through one streaming reader.
 * readStoredProjection opens the document and drives ProjectionReader, which hands each task to an
 * optional callback and then to a TaskKeeper. loadV394Projection returns what was kept, or lets
 * reprojectV394Projection rebuild today's part when the day has changed.
 * applyTaskFinishToV394Projection keeps no tasks: its callbacks collect byte spans and new values
 * while the document is read, and the edits are staged in the caller's transaction after the whole
 * document has been accepted.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"

// The summary projection: reading it as a stream (re-projected for a new day from the 30-day document), keeping of
// its task lists what a widget shows, and applying a completion made in a widget to the stored document.

#include <algorithm>
#include <limits>
#include <set>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/JSONStream.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/CompletionCategoryGrouping.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"

namespace quillet {

namespace {

namespace JSON = Platform::JSON;
using JSON::Status;
using JSON::detail::Value;
using WidgetManager::V394TaskKeep;

constexpr auto kKeyed = JSON::Coding::keyed;
// Applied when a completion adds an entry for today; entries are then dropped from the front of
// the list.
constexpr size_t kRecentCompletionDayLimit = 7;
constexpr int64_t kCompletionCategoryLimit = 5;
constexpr const char* kTodayTasksKey = "todayTasks";
constexpr const char* kWeekDaysKey = "weekDays";
constexpr const char* kTasksKey = "tasks";
// The members a document must have; the two optional counts may be missing.
const char* const kRequiredMembers[] = {"schemaVersion",
                                        "updateTime",
                                        kTodayTasksKey,
                                        "todayKey",
                                        "todayCompletedCount",
                                        "recentCompletionDays",
                                        "recentCompletionCategories",
                                        kWeekDaysKey};

Platform::Date now() {
    return Platform::Environment::current().now();
}

// The tasks of a list that a keep rule keeps, and the counts of all of them.
struct TaskKeeper {
    // Borrowed: it must be set before the first add, and the rules must outlive the keeper.
    const V394TaskKeep* keep = nullptr;
    std::vector<ZVWidgetV394Task> kept;
    ZVWidgetV394TodayTaskCounts counts;

    // Counting goes on after the list is full, so the counts describe the whole list. With a limit
    // of 2, no filter and finished tasks not kept, three open tasks and a finished one give all 4,
    // open 3, passed 4, passedOpen 3 and two kept tasks.
    void add(ZVWidgetV394Task&& task) {
        const bool passed = !keep->filter || keep->filter(task);
        ++counts.all;
        counts.open += !task.isFinished;
        if (!passed) return;
        ++counts.passed;
        counts.passedOpen += !task.isFinished;
        // A finished task that is not kept takes no place under the limit, so it cannot push out
        // an open one that follows.
        if ((keep->keepsFinished || !task.isFinished) && kept.size() < keep->limit) kept.push_back(std::move(task));
    }
};

// The stored projection read as a stream, as a keyed decode of the whole document reads it (a missing required
// member or a value of the wrong type makes it unusable): today's tasks and each week day's tasks one at a time,
// keeping of them what the keep rules keep. A writer sees each task with its span before the rules apply.
class ProjectionReader : public JSON::ObjectStreamReader {
public:
    // The reader holds a reference to the rules and its keepers point into them, so the caller's
    // keep must live as long as the reader; a temporary would not do.
    explicit ProjectionReader(const WidgetManager::V394ProjectionKeep& keep) : keep_(keep) {
        today_.keep = &keep_.todayTasks;
    }

    // The lists of today's tasks and of the week days begin (a later list of the same key replaces an earlier one).
    std::function<void(std::string_view key)> onListBegins;
    std::function<void(const ZVWidgetV394Task&, JSON::Span)> onTodayTask;
    std::function<void(const ZVWidgetV394Task&, JSON::Span)> onWeekDayTask;

    // Other arrays, such as recentCompletionDays, are not streamed and arrive in member as one
    // value.
    bool streamsElements(const JSON::Path& array) const override {
        return array == JSON::Path{kTodayTasksKey} || array == JSON::Path{kWeekDaysKey} ||
               array == JSON::Path{kWeekDaysKey, kTasksKey};
    }
    // Week days are opened so that their tasks can be streamed in turn: their members come to
    // member with a path of two keys, between elementBegins and elementEnds. Tasks are delivered
    // whole to element.
    bool opensElements(const JSON::Path& array) const override { return array == JSON::Path{kWeekDaysKey}; }

    Status member(const JSON::Path& path, Value& value, JSON::Span span) override {
        if (path.size() == 2) return dayMember(path.back(), value);
        const auto& key = path.back();
        auto& p = projection_;
        Status status = Status::ok;
        if (key == "schemaVersion") {
            status = decode(value, p.schemaVersion, 1);
        } else if (key == "updateTime") {
            status = decode(value, p.updateTime, 1);
        } else if (key == "todayKey") {
            status = decode(value, p.todayKey, 1);
        } else if (key == "todayCompletedCount") {
            status = decode(value, p.todayCompletedCount, 1);
        } else if (key == "todayDueTaskCount") {
            status = decode(value, p.todayDueTaskCount, 1);
        } else if (key == "todayUnfinishedDueTaskCount") {
            status = decode(value, p.todayUnfinishedDueTaskCount, 1);
        } else if (key == "recentCompletionDays") {
            status = decode(value, p.recentCompletionDays, 1);
        } else if (key == "recentCompletionCategories") {
            status = decode(value, p.recentCompletionCategories, 1);
        } else if (key == kTodayTasksKey || key == kWeekDaysKey) {
            std::vector<ZVWidgetV394Task> notAList;  // a value that is no array is of the wrong type
            status = decode(value, notAList, 1);
        } else {
            // Unknown members are tolerated and get no span, so an edit leaves their bytes as they
            // are.
            return skipped(value, 1);
        }
        seen_.insert(key);
        // A repeated key overwrites the span just as it overwrites the value, so that an edit hits
        // the occurrence whose value was used.
        spans_[key] = span;
        return status;
    }

    // A streamed list does not pass through member, so it is marked as seen here. Starting over
    // with a fresh keeper and no colours stops a repeated list from adding its counts to those of
    // the list it replaces.
    void arrayBegins(const JSON::Path& array) override {
        if (array.size() == 2) {  // a week day's tasks
            daySeen_.insert(kTasksKey);
            dayTasks_ = TaskKeeper{.keep = &keep_.weekDayTasks};
            dayColors_.clear();
            return;
        }
        seen_.insert(array[0]);
        if (array[0] == kTodayTasksKey) {
            today_ = TaskKeeper{.keep = &keep_.todayTasks};
            todayColors_.clear();
        } else {
            projection_.weekDays.clear();
            weekColors_.clear();
        }
        if (onListBegins) onListBegins(array[0]);
    }

    Status element(const JSON::Path& array, Value& value, JSON::Span span) override {
        if (array[0] == kWeekDaysKey && array.size() == 1) {
            ZVWidgetV394WeekDay notAnObject;  // an element that is no object is of the wrong type
            return decode(value, notAnObject, 2);
        }
        ZVWidgetV394Task task;
        // Every array in the path adds two levels, itself and the object that holds it: a task of
        // today is at depth 2, a week day's task at 4. This continues the depths 1 and 3 used for
        // root and day members.
        Status status = JSON::detail::decodeValue(value, task, kKeyed, int(2 * array.size()));
        if (status != Status::ok) return status;
        if (array.size() == 2) {
            learnColor(dayColors_, task);
            if (onWeekDayTask) onWeekDayTask(task, span);
            // add moves the task away, so learning its colour and calling the callback have to
            // come first.
            dayTasks_.add(std::move(task));
        } else {
            learnColor(todayColors_, task);
            if (onTodayTask) onTodayTask(task, span);
            today_.add(std::move(task));
        }
        return Status::ok;
    }

    // Clears what the previous day left behind; otherwise a day lacking a member would pass the
    // check in elementEnds on the strength of the day before.
    void elementBegins(const JSON::Path&) override {
        day_ = {};
        daySeen_.clear();
        dayTasks_ = TaskKeeper{.keep = &keep_.weekDayTasks};
        dayColors_.clear();
    }

    Status elementEnds(const JSON::Path&, JSON::Span) override {
        // One incomplete day makes the whole document unusable; the day is not just left out.
        for (const char* key : {"dayKey", "timestamp", "weekday", "day", "weekOfYear", "isToday", kTasksKey}) {
            if (!daySeen_.count(key)) return Status::mismatch;
        }
        day_.tasks = std::move(dayTasks_.kept);
        // Colours join the week's only when the day is complete, so those of a tasks list that was
        // replaced within the day are not taken over.
        for (auto& [name, color] : dayColors_) weekColors_[name] = std::move(color);
        projection_.weekDays.push_back(std::move(day_));
        return Status::ok;
    }

    // The projection read, when every required member was there.
    std::optional<ZVWidgetV394Projection> projection() && {
        for (const char* key : kRequiredMembers) {
            if (!seen_.count(key)) return std::nullopt;
        }
        // Only the projection and today's kept tasks are moved out. The spans stay in the reader,
        // so spanOf still answers afterwards, which applyTaskFinishToV394Projection relies on.
        projection_.todayTasks = std::move(today_.kept);
        // Counts are given only when the rules may drop tasks; a list kept whole can be counted
        // itself.
        if (!keep_.todayTasks.keepsAll()) projection_.todayTaskCounts = today_.counts;
        return std::move(projection_);
    }
    // Category name to colour as the stored tasks give them: today's tasks, then the week's, the last one winning.
    std::map<std::string, std::string> categoryColors() const {
        auto colors = todayColors_;
        for (const auto& [name, color] : weekColors_) colors[name] = color;
        return colors;
    }
    // Where the root member of that key lies (its last occurrence); none when it was not read whole.
    std::optional<JSON::Span> spanOf(const std::string& key) const {
        auto it = spans_.find(key);
        return it == spans_.end() ? std::nullopt : std::optional<JSON::Span>(it->second);
    }

private:
    // The counterpart of member for one week day. No spans are recorded, because edits replace
    // root members and single tasks, not members of a day.
    Status dayMember(const std::string& key, Value& value) {
        Status status = Status::ok;
        if (key == "dayKey") {
            status = decode(value, day_.dayKey, 3);
        } else if (key == "timestamp") {
            status = decode(value, day_.timestamp, 3);
        } else if (key == "weekday") {
            status = decode(value, day_.weekday, 3);
        } else if (key == "day") {
            status = decode(value, day_.day, 3);
        } else if (key == "weekOfYear") {
            status = decode(value, day_.weekOfYear, 3);
        } else if (key == "isToday") {
            status = decode(value, day_.isToday, 3);
        } else if (key == kTasksKey) {
            std::vector<ZVWidgetV394Task> notAList;
            status = decode(value, notAList, 3);
        } else {
            return skipped(value, 3);
        }
        daySeen_.insert(key);
        return status;
    }

    template <typename T>
    static Status decode(Value& value, T& field, int depth) {
        // Decoding into a fresh value leaves the field as it was when decoding fails, and keeps a
        // repeated member from mixing with its earlier value.
        T decoded{};
        Status status = JSON::detail::decodeValue(value, decoded, kKeyed, depth);
        if (status == Status::ok) field = std::move(decoded);
        return status;
    }

    static Status skipped(Value& value, int depth) {
        // A value that is passed over has no expected type, so a failure here is reported as a
        // broken document and not as a mismatch.
        return JSON::detail::skip(value, depth) == Status::ok ? Status::ok : Status::broken;
    }

    static void learnColor(std::map<std::string, std::string>& colors, const ZVWidgetV394Task& task) {
        // A task without a colour must not erase the one an earlier task gave its category.
        if (!task.categoryColor.empty()) colors[task.categoryName] = task.categoryColor;
    }

    const WidgetManager::V394ProjectionKeep& keep_;
    ZVWidgetV394Projection projection_;
    TaskKeeper today_;
    std::set<std::string> seen_;
    std::map<std::string, JSON::Span> spans_;
    // Held apart so that a repeated list clears just its own colours, and so that the week's win
    // over today's whichever list stands first in the document.
    std::map<std::string, std::string> todayColors_, weekColors_;
    // The week day being read.
    ZVWidgetV394WeekDay day_;
    std::set<std::string> daySeen_;
    TaskKeeper dayTasks_;
    std::map<std::string, std::string> dayColors_;
};

// The stored document: missing, unusable, or read (of any schema version).
struct StoredProjection {
    // Stays open after reading, because the recorded spans refer to its bytes and an edit reads
    // them again.
    std::optional<Platform::Files::ReadableFile> file;
    std::optional<ZVWidgetV394Projection> projection;
    std::map<std::string, std::string> categoryColors;
    // Tells a document that does not exist from one that cannot be used; for a completion the
    // former means unchanged, the latter unusable.
    bool missing = false;
};

StoredProjection readStoredProjection(ProjectionReader& reader) {
    StoredProjection stored;
    auto status = TaskDocumentStatus::ok;
    stored.file = openTaskDocument(kWidgetV394ProjectionFileName, status);
    if (!stored.file) {
        stored.missing = status == TaskDocumentStatus::missing;
        return stored;
    }
    // From here on an absent projection means that the stream failed or a required member was
    // missing; the caller sees no difference.
    if (JSON::streamObject(*stored.file, reader) != Status::ok) return stored;
    stored.categoryColors = reader.categoryColors();
    stored.projection = std::move(reader).projection();
    return stored;
}

// value + delta, never below 0 (and saturating at the top).
int64_t steppedCount(int64_t value, int64_t delta) {
    // 2 with a delta of -1 gives 1, while 0 with -1 stays 0, so taking back a completion that was
    // not counted cannot make a counter negative.
    int64_t result = 0;
    if (__builtin_add_overflow(value, delta, &result)) result = std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(0, result);
}

// Both ends belong to the range.
bool inRange(int64_t t, std::pair<int64_t, int64_t> range) {
    return range.first <= t && t <= range.second;
}

// The categories of all stored days, summed, grouped into the legend.
std::vector<ZVWidgetV394CompletionCategory> completionCategories(const std::vector<ZVWidgetV394CompletionDay>& days) {
    std::map<std::string, int64_t> sums;
    for (const auto& day : days) {
        for (const auto& [name, count] : day.categoryCounts) {
            // Taking back a completion can leave a category at 0; skipping it keeps an empty
            // category out of the legend. Work 2 and Home 0 on one day and Work 3 on another give
            // just Work 5.
            if (count < 1) continue;
            auto& sum = sums[name];
            if (__builtin_add_overflow(sum, count, &sum)) sum = std::numeric_limits<int64_t>::max();
        }
    }
    std::vector<ZVWidgetV394CompletionCategoryValue> values;
    for (const auto& [name, count] : sums) values.push_back({name, count});
    std::vector<ZVWidgetV394CompletionCategory> categories;
    for (auto& value : groupCompletionCategories(std::move(values), kCompletionCategoryLimit)) {
        categories.push_back({std::move(value.name), value.count});
    }
    return categories;
}

// Today's tasks rebuilt from the rows of one group of today (due, or finished) of the 30-day document: titled rows,
// one per occurrence (the first wins, due rows before finished ones), with the counts the projection keeps.
struct ReprojectedTasks {
    // One walk handles one group; the caller switches it between walks, while seen and the
    // counters carry over.
    DayRowKind group = DayRowKind::due;
    std::pair<int64_t, int64_t> today;
    // Borrowed and read without a check, so it must be set before the first add.
    const std::map<std::string, std::string>* categoryColors = nullptr;
    std::set<std::pair<int64_t, int64_t>> seen;
    TaskKeeper tasks;
    int64_t completed = 0, due = 0, unfinishedDue = 0;

    void add(const ZVWidgetModel& row) {
        // Rows without a title leave before they are entered in seen, so they cannot block a
        // titled row of the same occurrence.
        if (dayRowKind(row, today) != group || !row.title || row.title->empty()) return;
        const int64_t occurrence = row.effectiveTime();
        if (!seen.insert({row.createTime, occurrence}).second) return;
        std::string categoryName = row.categoryName.value_or("");
        std::string categoryColor;
        // A colour on the row wins even when it is empty; the stored colours serve only rows that
        // have none at all.
        if (row.categoryColor) {
            categoryColor = *row.categoryColor;
        } else if (auto it = categoryColors->find(categoryName); it != categoryColors->end()) {
            categoryColor = it->second;
        }
        ZVWidgetV394Task task{.title = *row.title,
                              .triggerTime = row.triggerTime,
                              .occurrenceTriggerTime = occurrence,
                              .createTime = row.createTime,
                              .isFinished = row.isFinish,
                              .isOnlyDay = row.isOnlyDay,
                              .categoryName = std::move(categoryName),
                              .categoryColor = std::move(categoryColor),
                              .sortIndex = row.taskIndex,
                              .eventID = row.eventID.value_or(""),
                              .repeatType = row.repeatType.value_or(0)};
        // Calendar events count nowhere.
        if (task.eventID.empty()) {
            // A task finished today whose occurrence lies on another day adds to completed alone.
            // One due today and finished adds 1 to completed, 1 to due and 0 to unfinishedDue.
            completed += task.isFinished;
            if (inRange(occurrence, today)) {
                ++due;
                unfinishedDue += !task.isFinished;
            }
        }
        // The counters above are independent of the keep rules. The keeper's own counts, in
        // contrast, include calendar events.
        tasks.add(std::move(task));
    }
};

}  // namespace

ZVWidgetV394Projection WidgetManager::loadV394Projection(const V394ProjectionKeep& keep) {
    ProjectionReader reader(keep);
    auto stored = readStoredProjection(reader);
    // The schema version is checked here and not in the reader, which accepts any; a missing,
    // unusable or differently versioned document yields a default projection.
    if (!stored.projection || stored.projection->schemaVersion != kV394ProjectionSchemaVersion) {
        return ZVWidgetV394Projection{};
    }
    auto todayKey = todayDayKey();
    // An empty todayKey gives no day to compare, so such a projection is returned as it is.
    if (stored.projection->todayKey.empty() || stored.projection->todayKey == todayKey) return *stored.projection;
    // A projection of an earlier day: today's part is rebuilt from the 30-day document when it covers today.
    if (!is30DayTaskCacheValid(now())) return *stored.projection;
    // Only the rules for today's tasks are passed on, as the week days have already been reduced
    // while reading.
    return reprojectV394Projection(*stored.projection, todayKey, stored.categoryColors, keep.todayTasks);
}

ZVWidgetV394Projection WidgetManager::reprojectV394Projection(const ZVWidgetV394Projection& stored,
                                                              const std::string& todayKey,
                                                              const std::map<std::string, std::string>& categoryColors,
                                                              const V394TaskKeep& keep) {
    // The due rows, then the finished rows, each in document order: one walk of the document for each.
    const auto source = load30DayTaskCache();
    // The collector travels by value through source.collect and back. Its pointers refer to this
    // function's arguments, so they stay valid through both walks.
    ReprojectedTasks rebuilt{.today = dayRange(now()), .categoryColors = &categoryColors, .tasks = {.keep = &keep}};
    rebuilt = source.collect(std::move(rebuilt));
    // The second walk goes on with the same seen set and keeper: an occurrence already taken as
    // due is not added again, and due rows fill the limit before finished ones.
    rebuilt.group = DayRowKind::finished;
    rebuilt = source.collect(std::move(rebuilt));

    // Week days, recent completion days and categories stay as stored; what follows replaces
    // today's part.
    ZVWidgetV394Projection projection = stored;
    projection.todayKey = todayKey;
    projection.todayTasks = std::move(rebuilt.tasks.kept);
    // The stored counts belong to the earlier day's list and must not survive when everything is
    // kept.
    projection.todayTaskCounts.reset();
    if (!keep.keepsAll()) projection.todayTaskCounts = rebuilt.tasks.counts;
    projection.todayCompletedCount = rebuilt.completed;
    projection.todayDueTaskCount = rebuilt.due;
    projection.todayUnfinishedDueTaskCount = rebuilt.unfinishedDue;
    return projection;
}

std::vector<ZVWidgetModel> WidgetManager::v394DayTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on) {
    return dayDueAndFinishedTasks(from, on);
}

// Returns unchanged when there is no document, its schema version differs or no task matches, and
// unusable when it cannot be read. Nothing has been staged in either case; changed means that the
// edits are in the transaction.
WidgetManager::V394ProjectionChange WidgetManager::applyTaskFinishToV394Projection(
    Platform::Files::Transaction& transaction, int64_t createTime, int64_t occurrenceTriggerTime,
    std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish, int64_t now) {
    auto refersTo = [&](const ZVWidgetV394Task& task) {
        return task.createTime == createTime &&
               (occurrenceTriggerTime < 1 || occurrenceTriggerTime == task.occurrenceTriggerTime);
    };
    // Only finishing can move an hourly task on; reopening ignores the next occurrence.
    const bool hourlyMove = isFinish && nextHourlyOccurrenceToday && *nextHourlyOccurrenceToday > 0;
    // Compared with the day of the occurrence being finished, not with the clock. If 22:00 is
    // finished and the next is 23:00, the row moves; if the next is 01:00 of the following day, it
    // is marked finished.
    const bool nextIsSameDay =
        hourlyMove &&
        inRange(*nextHourlyOccurrenceToday, dayRange(Platform::Date::fromSeconds(double(occurrenceTriggerTime))));

    // The document is read once; only the task elements and counters that change are written anew.
    std::vector<Platform::Files::Transaction::Replacement> todayChanges, weekChanges;
    int64_t openDelta = 0, completionDelta = 0;
    std::string todayCategory, weekCategory;
    bool todayMatched = false, weekMatched = false;

    // A limit of 0 holds no task in memory, while the callbacks still see each one. It is a named
    // object because the reader refers to it.
    const V394ProjectionKeep nothingKept{.todayTasks = {.limit = 0}, .weekDayTasks = {.limit = 0}};
    ProjectionReader reader(nothingKept);
    // When a list's key is repeated, all that was collected from its earlier occurrence is
    // dropped, or the edit would change and count tasks of a list that no longer applies.
    reader.onListBegins = [&](std::string_view key) {
        if (key == kTodayTasksKey) {
            todayChanges.clear();
            openDelta = completionDelta = 0;
            todayCategory.clear();
            todayMatched = false;
        } else {
            weekChanges.clear();
            weekCategory.clear();
            weekMatched = false;
        }
    };
    reader.onTodayTask = [&](const ZVWidgetV394Task& stored, JSON::Span span) {
        // A task already in the wanted state does not match, so repeating a completion does not
        // count it twice.
        if (!refersTo(stored) || stored.isFinished == isFinish) return;
        todayMatched = true;
        ZVWidgetV394Task task = stored;
        if (nextIsSameDay) {
            // The row stays open on the task's next hourly occurrence of the day.
            task.triggerTime = *nextHourlyOccurrenceToday;
            task.occurrenceTriggerTime = *nextHourlyOccurrenceToday;
            task.isFinished = false;
        } else {
            task.isFinished = isFinish;
        }
        // Finishing a plain task gives an openDelta of -1 and reopening it +1; an hourly task that
        // moves on stays open and gives 0, though it still counts as a completion.
        if (task.isFinished != stored.isFinished) openDelta += task.isFinished ? -1 : 1;
        // Assigned, not added up: one action is one completion even when several rows match.
        completionDelta = isFinish ? 1 : -1;
        todayCategory = task.categoryName;
        todayChanges.push_back({span, JSON::encodeString(task)});
    };
    reader.onWeekDayTask = [&](const ZVWidgetV394Task& stored, JSON::Span span) {
        if (!refersTo(stored)) return;
        // Set even when the row already has the wanted state; the document then still gets a new
        // updateTime.
        weekMatched = true;
        if (weekCategory.empty()) weekCategory = stored.categoryName;
        if (stored.isFinished == isFinish) return;
        ZVWidgetV394Task task = stored;
        // Week rows are marked finished even for an hourly task that moves on in today's list.
        task.isFinished = isFinish;
        weekChanges.push_back({span, JSON::encodeString(task)});
    };
    // The callbacks run inside this call, so the collected changes and deltas are complete only
    // after it.
    auto stored = readStoredProjection(reader);
    if (stored.missing) return V394ProjectionChange::unchanged;
    if (!stored.projection) return V394ProjectionChange::unusable;
    // Where each changed task ends.
    for (auto* changes : {&todayChanges, &weekChanges}) {
        for (auto& change : *changes) {
            // An end of 0 means that only the start of the task was known while streaming, so its
            // end is looked up in the file.
            if (change.range.end != 0) continue;
            auto end = JSON::valueEnd(*stored.file, change.range.begin);
            if (!end) return V394ProjectionChange::unusable;
            change.range.end = *end;
        }
    }
    auto& projection = *stored.projection;
    // The version can stand anywhere in the document, so it is known only now; changes collected
    // from another version are discarded.
    if (projection.schemaVersion != kV394ProjectionSchemaVersion) return V394ProjectionChange::unchanged;
    if (!todayMatched && !weekMatched) return V394ProjectionChange::unchanged;
    // The week's category stands in when today's task has no category name.
    const std::string category = todayCategory.empty() ? weekCategory : todayCategory;

    auto replacements = std::move(todayChanges);
    replacements.insert(replacements.end(), std::make_move_iterator(weekChanges.begin()),
                        std::make_move_iterator(weekChanges.end()));
    auto replace = [&](const std::string& member, std::string bytes) {
        // A member that has no recorded span is not added to the document.
        if (auto span = reader.spanOf(member)) replacements.push_back({*span, std::move(bytes)});
    };
    if (openDelta != 0 && projection.todayUnfinishedDueTaskCount) {
        replace("todayUnfinishedDueTaskCount",
                std::to_string(steppedCount(*projection.todayUnfinishedDueTaskCount, openDelta)));
    }
    if (completionDelta != 0) {
        replace("todayCompletedCount", std::to_string(steppedCount(projection.todayCompletedCount, completionDelta)));
        auto todayKey = todayDayKey();
        auto& days = projection.recentCompletionDays;
        auto isToday = [&](const ZVWidgetV394CompletionDay& day) { return day.dayKey == todayKey; };
        // Only finishing creates an entry for today; taking back a completion on a day without one
        // leaves the days as they are.
        if (completionDelta > 0 && std::none_of(days.begin(), days.end(), isToday)) {
            // The parameter now hides the helper of that name, so the clock is asked directly. The
            // entry carries the start of the day, not the moment of completion.
            days.push_back({.dayKey = todayKey, .timestamp = dayRange(Platform::Environment::current().now()).first});
            // Seven stored days and today make eight, so the first one goes.
            if (days.size() > kRecentCompletionDayLimit)
                days.erase(days.begin(), days.end() - kRecentCompletionDayLimit);
        }
        if (auto today = std::find_if(days.begin(), days.end(), isToday); today != days.end()) {
            today->total = steppedCount(today->total, completionDelta);
            if (!category.empty()) {
                // A category not yet counted today starts at 0 here.
                auto& count = today->categoryCounts[category];
                count = steppedCount(count, completionDelta);
            }
        }
        replace("recentCompletionDays", JSON::encodeString(days));
        // Must follow the changes to days above, since the legend is summed from them.
        replace("recentCompletionCategories", JSON::encodeString(completionCategories(days)));
    }
    replace("updateTime", std::to_string(now));
    // The edits were gathered by kind, while the members may stand in any order in the file;
    // sorting by start hands them over in file order.
    std::sort(replacements.begin(), replacements.end(),
              [](const auto& a, const auto& b) { return a.range.begin < b.range.begin; });
    stageEditedTaskDocument(transaction, kWidgetV394ProjectionFileName, *stored.file, replacements);
    return V394ProjectionChange::changed;
}

}  // namespace quillet
