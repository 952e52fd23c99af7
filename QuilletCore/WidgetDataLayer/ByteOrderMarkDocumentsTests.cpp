/*
 * Checks that a leading byte-order mark changes nothing in what the widgets' readers return. Each
 * document kind pairs a writer with a reader that boils its result down to a string. The first
 * test runs every pair twice, without and with the mark, in a fresh environment each time, and
 * compares the two strings. The second test feeds malformed prefixes to the task document readers
 * and expects them to refuse the text. Readers take no environment, so they must run while the one
 * that was written to is still alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Foundation/ByteOrderMark.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Configuration/WidgetManagerOptionDocuments.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Builder.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
#include "testing/TestEnvironment.h"

namespace quillet::marked_documents {
namespace {

namespace JSON = Platform::JSON;
using testing::kToday;

// One kind of document the phone app writes: write(mark) stores it with the mark (or "") before its text, read()
// reads it as the widgets do, in a comparable form ("" when nothing could be read).
struct DocumentKind {
    // Names the failing kind in the test's trace, as the loop's assertions are the same for all
    // kinds.
    std::string label;
    std::function<void(const testing::TestEnvironment&, const std::string& mark)> write;
    std::function<std::string()> read;
};

// One open and one finished row on the same day, with counts that agree: "20260315" has 2 tasks in
// total and 1 completed.
std::string taskDocumentText() {
    auto open = testing::taskRow(1773302400001, kToday + 12 * 3600, "Open");
    auto done = testing::finishedRow(testing::taskRow(1773302400002, kToday + 600, "Done"), kToday + 3600);
    return JSON::encodeString(testing::taskDocument({open, done}, {{"20260315", 2}}, {{"20260315", 1}}));
}

// Turns a source into a string that tells failure from emptiness: a failed read gives "", while a
// document read without rows gives an encoded empty array.
std::string rowsRead(const TaskRowSource& source) {
    std::vector<ZVWidgetModel> rows;
    // The last callback empties the list, so rows collected before it runs do not reach the
    // result.
    bool read = source.forEach(
        {}, [&](const ZVWidgetModel& row) { rows.push_back(row); }, [&] { rows.clear(); });
    return read ? JSON::encodeString(rows) : "";
}

// The loader is kept as a function and called only inside read, because the kinds are built before
// any test environment exists.
DocumentKind taskDocumentKind(const std::string& fileName, std::function<TaskRowSource()> source) {
    return {fileName,
            [fileName](const auto& environment, const std::string& mark) {
                environment.writeFile(fileName, mark + taskDocumentText());
            },
            [source] { return rowsRead(source()); }};
}

ZVWidgetV394Projection markedProjection() {
    // The same task serves today's list and the week day, so nested rows are compared as well as
    // top-level ones.
    ZVWidgetV394Task task{.title = "Open", .triggerTime = kToday + 3600, .createTime = 1, .categoryName = "Work"};
    ZVWidgetV394Projection p;
    p.updateTime = 100;
    p.todayKey = "20260315";
    p.todayTasks = {task};
    p.todayDueTaskCount = 1;
    p.recentCompletionCategories = {{"Work", 1}};
    p.weekDays = {{.dayKey = "20260316", .timestamp = kToday + 86400, .weekday = "Mon", .day = "16", .tasks = {task}}};
    return p;
}

// The month grid's documents: one of them carries the mark. Every read starts from versions of its own, so the
// process-wide document cache never answers it.
void writeMonthDocuments(const testing::TestEnvironment& environment, const std::string& markedFile,
                         const std::string& mark) {
    // Being static, the counter runs on across kinds and environments: the first write stores
    // 5001, the second 5002, so a marked read never shares its version with the unmarked one
    // before it.
    static int64_t version = 5000;
    appGroupDefaults().set("widgetMonth33002UpdateTime", ++version);
    appGroupDefaults().set("widgetMonth33002LocalCalendarUpdateTime", 1);
    auto write = [&](const std::string& name, const std::string& text) {
        // Only the file under test gets the mark; the other is written plain, so a difference
        // points to one file.
        environment.writeFile(name, (name == markedFile ? mark : "") + text);
    };
    ZVWidgetMonth33002TaskModel task{.title = "Run", .triggerTime = kToday + 7 * 3600, .createTime = 7};
    write("widgetMonth33002SourceJson.json",
          JSON::encodeString(ZVWidgetMonth33002SourceModel{.bucketKeys = {"202603"}}));
    // The "202603" in this name has to match the bucket key listed in the source document above,
    // and the counted day lies in that month.
    write("widgetMonth33002Bucket_202603.json",
          JSON::encodeString(ZVWidgetMonth33002BucketModel{.dayTotalCounts = {{"20260315", 3}}, .tasks = {task}}));
}

DocumentKind monthDocumentKind(const std::string& markedFile) {
    return {markedFile,
            [markedFile](const auto& environment, const std::string& mark) {
                writeMonthDocuments(environment, markedFile, mark);
            },
            [] {
                auto document = WidgetManager::month33002TaskDocument(0, nullptr);
                // A document comes back in either case, so an empty model array is what stands for
                // a failed read.
                return document.widgetModelArr.empty() ? "" : JSON::encodeString(document);
            }};
}

std::vector<DocumentKind> documentKinds() {
    std::vector<DocumentKind> kinds{
        taskDocumentKind(kWidgetTaskJsonFileName, WidgetManager::loadWidgetTaskModel),
        taskDocumentKind(kWidgetTodayTaskJsonFileName, WidgetManager::loadTodayTaskModel),
        taskDocumentKind(kWidgetTodayAndFutureTaskJsonFileName, WidgetManager::loadTodayAndFutureTaskModel),
        taskDocumentKind(kWidget30TaskJsonFileName, WidgetManager::load30DayTaskCache),
        taskDocumentKind(kWidgetMonthTaskJsonFileName, WidgetManager::loadMonthTaskModel),
        {"a task document read whole",
         [](const auto& environment, const std::string& mark) {
             // The same file as the first kind, but read below as one block of bytes and parsed
             // whole instead of row by row.
             environment.writeFile(kWidgetTaskJsonFileName, mark + taskDocumentText());
         },
         [] {
             auto bytes = Platform::Files::read(appGroupContainerURL() / kWidgetTaskJsonFileName);
             auto document = bytes ? parseTaskDocument(*bytes) : std::nullopt;
             return document ? JSON::encodeString(*document) : "";
         }},
        {kWidgetV394ProjectionFileName,
         [](const auto& environment, const std::string& mark) {
             environment.writeFile(kWidgetV394ProjectionFileName, mark + JSON::encodeString(markedProjection()));
         },
         [] {
             auto projection = WidgetManager::loadV394Projection();
             // The loader returns a projection rather than an optional, so missing today tasks, of
             // which one was written, mean that nothing was read.
             return projection.todayTasks.empty() ? "" : JSON::encodeString(projection);
         }},
        {"widgetBackgroundJson.json",
         [](const auto& environment, const std::string& mark) {
             environment.writeFile("widgetBackgroundJson.json",
                                   mark + R"({"widgetBackgroundModelArr":[{"skinID":"blue","themeType":1}]})");
         },
         [] {
             Platform::Console::Capture console;  // the mapped document goes to the console
             auto list = WidgetManager::loadWidgetBackgroundList();
             return list.empty() ? "" : JSON::encodeString(list);
         }},
        {"widgetCategoryJson.json",
         [](const auto& environment, const std::string& mark) {
             environment.writeFile("widgetCategoryJson.json",
                                   mark + R"({"widgetCategoryModelArr":[{"categoryId":7,"categoryName":"Work"}]})");
         },
         [] {
             Platform::Console::Capture console;
             auto list = WidgetManager::loadWidgetCategoryList();
             return list.empty() ? "" : JSON::encodeString(list);
         }},
        monthDocumentKind("widgetMonth33002SourceJson.json"),
        monthDocumentKind("widgetMonth33002Bucket_202603.json"),
    };
    // A style row as the style table stores it.
    auto style = std::make_shared<std::string>();
    // No file is involved here: both functions hold the same shared string, which write fills and
    // read parses, and which outlives this function through them.
    kinds.push_back({"a style row",
                     [style](const auto&, const std::string& mark) {
                         ZVWidgetStyleModel row;
                         row.skinId = "dark";
                         row.showCompletedTask = true;
                         *style = mark + row.columnValue();
                     },
                     [style] {
                         // Encoding the parsed row again gives a comparable text in which a mark
                         // left in the input would not be hidden.
                         auto row = ZVWidgetStyleModel::fromColumnValue(*style);
                         return row ? row->columnValue() : "";
                     }});
    return kinds;
}

// Every document the phone app writes may begin with a byte-order mark: each reads exactly as without it.
TEST(DocumentsWithAByteOrderMark, ReadAsWithoutIt) {
    for (const auto& kind : documentKinds()) {
        SCOPED_TRACE(kind.label);
        // Index 0 holds the result without the mark, index 1 the one with it.
        std::string read[2];
        for (int marked = 0; marked < 2; ++marked) {
            // A new environment for each pass keeps the unmarked file from answering for the
            // marked one.
            testing::TestEnvironment environment;
            environment.env().isExtension = false;  // the month grid is built outside an extension
            kind.write(environment, marked ? std::string(Platform::kByteOrderMark) : "");
            read[marked] = kind.read();
        }
        // Without this check, two failed reads would both give "" and pass the comparison below.
        EXPECT_NE(read[0], "") << "the document without a mark is read";
        EXPECT_EQ(read[1], read[0]);
    }
}

// Only one mark, at the very start, is passed over: anything else before the document is not JSON.
TEST(DocumentsWithAByteOrderMark, OnlyOneMarkAtTheStartIsPassedOver) {
    const std::string mark(Platform::kByteOrderMark);
    const std::string text = taskDocumentText();
    // Three prefixes that must fail: the mark twice, a space before the mark, and only the first
    // two bytes of the mark.
    for (const auto& prefix : {mark + mark, " " + mark, mark.substr(0, 2)}) {
        testing::TestEnvironment environment;
        environment.writeFile(kWidgetTaskJsonFileName, prefix + text);
        // An empty string means that the read itself failed, not that the document had no rows.
        EXPECT_EQ(rowsRead(WidgetManager::loadWidgetTaskModel()), "");
        EXPECT_FALSE(parseTaskDocument(prefix + text));
    }
}

}  // namespace
}  // namespace quillet::marked_documents
