// quillet-watch-bare-insert PAYLOAD DATABASE: the floor of the watch's full sync, for bench/WatchFullSyncBenchmark.
// It reads a "processed_data" document (the phone's task list) with simdjson On-Demand and writes its rows into a
// SQLite database in WAL mode in one transaction, as plainly as that can be done: each task looked up by its
// createTime (indexed), inserted when missing or rewritten when older, with its repeat rule and subtasks as rows
// of their own. The database is made when missing. Prints how many tasks it wrote.

#include <SQLiteCpp/SQLiteCpp.h>
#include <simdjson.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Says which simdjson getter read() uses. A boolean ends up in the database as the integer 0 or 1,
// because Cell has no boolean alternative.
enum class Kind { integer, boolean, text };

// The key serves both as the JSON field name to match and as the SQL column name, so it must be a
// valid unquoted identifier.
struct Column {
    std::string_view key;
    Kind kind;
};

// The task's fields the watch stores, as columns.
constexpr Column kTaskColumns[] = {
    {"title", Kind::text},
    {"categoryName", Kind::text},
    {"categoryId", Kind::integer},
    {"triggerTime", Kind::integer},
    {"reminderTime", Kind::integer},
    {"reminderTypeList", Kind::text},
    {"reminderCustomTime", Kind::integer},
    {"reminderCustomTimeList", Kind::text},
    {"finishTime", Kind::integer},
    {"createTime", Kind::integer},
    {"updateTime", Kind::integer},
    {"isFinish", Kind::boolean},
    {"isPriority", Kind::boolean},
    {"isOnlyDay", Kind::boolean},
    {"sortIndex", Kind::integer},
    {"status", Kind::integer},
    {"taskRingtoneType", Kind::integer},
    {"snoozeTime", Kind::integer},
    {"notesJson", Kind::text},
    {"tempTriggerTime", Kind::integer},
    {"reminderRingName", Kind::text},
    {"tasksymbol", Kind::text},
    {"isLongReminder", Kind::boolean},
    {"eventID", Kind::text},
    {"URL", Kind::text},
    {"calendarColor", Kind::text},
    {"tplReminderTimeList", Kind::text},
    {"tplWeeklyString", Kind::text},
    {"tplTimes", Kind::integer},
    {"tplIdentify", Kind::text},
    {"taskType", Kind::integer},
    {"taskParentId", Kind::integer},
    {"tplReminderTimeListDone", Kind::text},
};
// Parameter positions in main follow from this count. With 33 columns, mediaCount is parameter 34,
// the rule key 35 and, in the update, Z_PK 36.
constexpr size_t kTaskColumnCount = std::size(kTaskColumns);

constexpr Column kRuleColumns[] = {
    {"repeatType", Kind::integer},
    {"intervalCount", Kind::integer},
    {"onlyWorkDay", Kind::boolean},
    {"repeatWeeklyString", Kind::text},
    {"endType", Kind::integer},
    {"endCounts", Kind::integer},
    {"endDate", Kind::integer},
    {"repeatMonthType", Kind::integer},
    {"lastDay", Kind::boolean},
    {"dayIndex", Kind::integer},
    {"weekInMonth", Kind::text},
    {"skipTimeRangeEnabled", Kind::boolean},
    {"skipStartMinuteOfDay", Kind::integer},
    {"skipEndMinuteOfDay", Kind::integer},
};
constexpr size_t kRuleColumnCount = std::size(kRuleColumns);

using Cell = std::variant<std::monostate, int64_t, std::string>;

// Gives the zero-based position in the table, such as 3 for "triggerTime", or nullopt for a key
// that is not stored. SQL parameters start at 1, so callers add 1 when binding.
template <size_t N>
std::optional<size_t> columnOf(const Column (&columns)[N], std::string_view key) {
    for (size_t i = 0; i < N; ++i) {
        if (columns[i].key == key) return i;
    }
    return std::nullopt;
}

// Never throws on a mismatch: a null or a value of another type gives an empty Cell, which bind()
// turns into NULL.
Cell read(simdjson::ondemand::value value, Kind kind) {
    switch (kind) {
        case Kind::integer: {
            int64_t n = 0;
            return value.get_int64().get(n) ? Cell() : Cell(n);
        }
        case Kind::boolean: {
            bool b = false;
            return value.get_bool().get(b) ? Cell() : Cell(int64_t{b});
        }
        case Kind::text: {
            std::string_view text;
            // Copied because the view points into the parser's own buffer, while the Cell is held
            // until the task is written.
            return value.get_string().get(text) ? Cell() : Cell(std::string(text));
        }
    }
    return {};
}

void bind(SQLite::Statement& statement, int index, const Cell& cell) {
    if (const auto* n = std::get_if<int64_t>(&cell)) {
        statement.bind(index, *n);
    } else if (const auto* text = std::get_if<std::string>(&cell)) {
        statement.bind(index, *text);
    } else {
        // The overload without a value binds NULL. Binding it explicitly matters because reset()
        // keeps old bindings, so a skipped cell would repeat the previous row's value.
        statement.bind(index);
    }
}

// Gives "title, categoryName, ..." with no types, so in the CREATE TABLE statements SQLite keeps
// each value in the type it was bound with.
std::string columnList(const Column* columns, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += (i ? ", " : "") + std::string(columns[i].key);
    return out;
}

// marks(3) gives "?,?,?".
std::string marks(size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += i ? ",?" : "?";
    return out;
}

struct Subtask {
    Cell text, done, index;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillet-watch-bare-insert PAYLOAD DATABASE\n");
        return 2;
    }
    // simdjson reads a little past the end of its input, and padded_string supplies that room. It
    // must also outlive the document, which points into it.
    simdjson::padded_string json;
    if (simdjson::padded_string::load(argv[1]).get(json)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    SQLite::Database db(argv[2], SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    const std::string taskColumns = columnList(kTaskColumns, kTaskColumnCount);
    // An existing table is left as it is, so after a change to the column tables an older database
    // file no longer fits the statements prepared below.
    db.exec("CREATE TABLE IF NOT EXISTS task (Z_PK INTEGER PRIMARY KEY, " + taskColumns +
            ", mediaCount INTEGER, rule INTEGER)");
    // The lookup by createTime runs for each task with a usable createTime; without the index each
    // would scan the whole table.
    db.exec("CREATE INDEX IF NOT EXISTS task_createTime ON task (createTime)");
    db.exec("CREATE TABLE IF NOT EXISTS rule (Z_PK INTEGER PRIMARY KEY, " + columnList(kRuleColumns, kRuleColumnCount) +
            ")");
    db.exec(
        "CREATE TABLE IF NOT EXISTS sub (Z_PK INTEGER PRIMARY KEY, text TEXT, done INTEGER, idx INTEGER, "
        "task INTEGER)");
    db.exec("CREATE INDEX IF NOT EXISTS sub_task ON sub (task)");

    // Rolls back unless commit() is reached, so a run that stops halfway leaves none of its rows,
    // though the tables created above remain.
    SQLite::Transaction transaction(db);
    SQLite::Statement find(db, "SELECT Z_PK, updateTime FROM task WHERE createTime = ?");
    SQLite::Statement insertTask(
        db, "INSERT INTO task (" + taskColumns + ", mediaCount, rule) VALUES (" + marks(kTaskColumnCount + 2) + ")");
    std::string assignments;
    for (size_t i = 0; i < kTaskColumnCount; ++i) {
        assignments += (i ? ", " : "") + std::string(kTaskColumns[i].key) + " = ?";
    }
    // A payload without a repeat rule binds NULL here, and COALESCE then keeps the rule the task
    // already has. The other columns are overwritten, with NULL where the payload has no value.
    SQLite::Statement updateTask(
        db, "UPDATE task SET " + assignments + ", mediaCount = ?, rule = COALESCE(?, rule) WHERE Z_PK = ?");
    SQLite::Statement detachSubtasks(db, "UPDATE sub SET task = NULL WHERE task = ?");
    SQLite::Statement insertRule(db, "INSERT INTO rule (" + columnList(kRuleColumns, kRuleColumnCount) + ") VALUES (" +
                                         marks(kRuleColumnCount) + ")");
    SQLite::Statement insertSubtask(db, "INSERT INTO sub (text, done, idx, task) VALUES (?,?,?,?)");

    // Dereferenced unchecked, which holds only while both names stay in kTaskColumns.
    const size_t createTimeColumn = *columnOf(kTaskColumns, "createTime");
    const size_t updateTimeColumn = *columnOf(kTaskColumns, "updateTime");
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document = parser.iterate(json);
    int64_t written = 0;
    for (auto element : document["widgetModelArr"].get_array()) {
        std::vector<Cell> task(kTaskColumnCount);
        // Absent and empty differ for these two: no "subTaskList" leaves the stored subtasks
        // alone, while an empty list detaches them all.
        std::optional<std::vector<Cell>> rule;
        std::optional<std::vector<Subtask>> subtasks;
        int64_t mediaCount = 0;
        for (auto field : element.get_object()) {
            // Kept in a variable because On-Demand lets a field's key be unescaped only once, and
            // it is compared several times.
            std::string_view key = field.unescaped_key();
            simdjson::ondemand::value value = field.value();
            if (auto column = columnOf(kTaskColumns, key)) {
                task[*column] = read(value, kTaskColumns[*column].kind);
            } else if (key == "repeatCondition") {
                rule.emplace(kRuleColumnCount);
                for (auto ruleField : value.get_object()) {
                    if (auto column = columnOf(kRuleColumns, ruleField.unescaped_key().value())) {
                        (*rule)[*column] = read(ruleField.value(), kRuleColumns[*column].kind);
                    }
                }
            } else if (key == "subTaskList") {
                subtasks.emplace();
                for (auto item : value.get_array()) {
                    Subtask subtask;
                    for (auto subField : item.get_object()) {
                        std::string_view subKey = subField.unescaped_key();
                        if (subKey == "subTaskText") subtask.text = read(subField.value(), Kind::text);
                        if (subKey == "isSubTaskFinish") subtask.done = read(subField.value(), Kind::boolean);
                        if (subKey == "index") subtask.index = read(subField.value(), Kind::integer);
                    }
                    subtasks->push_back(std::move(subtask));
                }
            } else if (key == "mediaList") {
                for (auto item : value.get_array()) {
                    (void)item;
                    // Only the number of items is stored; the iterator skips their contents.
                    ++mediaCount;
                }
            }
        }
        const auto* createTime = std::get_if<int64_t>(&task[createTimeColumn]);
        // createTime is the task's identity, so a task where it is missing, not an integer or 0 is
        // dropped. The check waits until the whole object is read because the field may come
        // anywhere in it.
        if (!createTime || *createTime == 0) continue;
        const auto* updateTime = std::get_if<int64_t>(&task[updateTimeColumn]);
        std::optional<int64_t> stored;
        find.bind(1, *createTime);
        if (find.executeStep()) {
            stored = find.getColumn(0).getInt64();
            // A missing updateTime counts as 0 on either side. Stored 100 against incoming 200 is
            // rewritten; 200 against 200 is skipped. A createTime repeated within the payload
            // follows the same rule, as this connection sees its own uncommitted rows.
            bool older = find.getColumn(1).getInt64() < (updateTime ? *updateTime : 0);
            // Reset only after both columns are read, and on each path, because SQLite refuses new
            // bindings on a statement that is still mid-step.
            find.reset();
            if (!older) continue;
        } else {
            find.reset();
        }
        std::optional<int64_t> ruleKey;
        if (rule) {
            for (size_t i = 0; i < kRuleColumnCount; ++i) bind(insertRule, int(i + 1), (*rule)[i]);
            insertRule.exec();
            insertRule.reset();
            // Has to be read before the task is inserted, which would replace the last rowid.
            ruleKey = db.getLastInsertRowid();
        }
        // The two statements share their first 35 parameters in the same order, so one binding
        // loop serves both; only the update takes the row's key as a 36th.
        auto& write = stored ? updateTask : insertTask;
        for (size_t i = 0; i < kTaskColumnCount; ++i) bind(write, int(i + 1), task[i]);
        write.bind(int(kTaskColumnCount + 1), mediaCount);
        bind(write, int(kTaskColumnCount + 2), ruleKey ? Cell(*ruleKey) : Cell());
        if (stored) write.bind(int(kTaskColumnCount + 3), *stored);
        write.exec();
        write.reset();
        // An UPDATE does not set the last rowid, which could still be that of the rule just
        // inserted, so a rewritten task uses its stored key.
        int64_t taskKey = stored ? *stored : db.getLastInsertRowid();
        if (subtasks) {
            // A new task has no subtasks to detach. For a rewritten one this must precede the
            // inserts below, or the new rows would be detached too.
            if (stored) {
                detachSubtasks.bind(1, taskKey);
                detachSubtasks.exec();
                detachSubtasks.reset();
            }
            for (const auto& subtask : *subtasks) {
                bind(insertSubtask, 1, subtask.text);
                bind(insertSubtask, 2, subtask.done);
                bind(insertSubtask, 3, subtask.index);
                insertSubtask.bind(4, taskKey);
                insertSubtask.exec();
                insertSubtask.reset();
            }
        }
        // Counts inserted and rewritten tasks, not those skipped above.
        ++written;
    }
    transaction.commit();
    std::printf("{\"written\": %lld}\n", static_cast<long long>(written));
    return 0;
}
