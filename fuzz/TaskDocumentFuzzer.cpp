// Task documents as the phone app writes them, one per input, read in memory where the readers allow it: the
// streamed reader, handing every row or choosing rows by their times, and the widgets' readers (each row filter,
// and today's list) must accept the same documents as the whole-document parser and hand its rows. What parses
// must come back unchanged from the encoding the completion path writes rows with.
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/WidgetManager.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;

namespace {

struct Rows : TaskRowReader {
    std::vector<ZVWidgetModel> rows;
    void restart() override { rows.clear(); }
    void row(ZVWidgetModel&& row, const Platform::Files::ByteRange&) override { rows.push_back(std::move(row)); }
};

// A reader that looks at each row's times first and takes every other row whole.
struct Chosen : Rows {
    std::vector<TaskRowTimes> times;
    void restart() override {
        Rows::restart();
        times.clear();
    }
    bool choosesRows() const override { return true; }
    bool wants(const TaskRowTimes& row) override {
        times.push_back(row);
        return times.size() % 2 == 1;
    }
};

// Whether the row filter keeps the row, by the rules the widgets' readers document.
bool keeps(TaskRowFilter filter, const ZVWidgetModel& row, std::pair<int64_t, int64_t> today) {
    switch (filter) {
        case TaskRowFilter::all:
            return true;
        case TaskRowFilter::openOrFinishedToday:
            return !row.isFinish || (row.finishTime >= today.first && row.finishTime <= today.second);
        case TaskRowFilter::dueOrFinishedToday:
            return dayRowKind(row, today) != DayRowKind::none;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string bytes = fuzzing::text(data, size);

    const auto document = parseTaskDocument(bytes);
    if (document) {
        auto again = parseTaskDocument(Platform::JSON::encodeString(*document));
        if (!again || !(*again == *document)) fuzzing::fail("a task document changes when it is written back");
    }

    Rows streamed;
    TaskDocumentHead head;
    const bool read = streamTaskDocument(bytes, streamed, head) == TaskDocumentStatus::ok;
    if (read != document.has_value()) fuzzing::fail("the streamed reader accepts another set of documents");
    if (document && !(ZVWidgetArrModel{head.schemaVersion, streamed.rows, head.dayTotalCounts,
                                       head.dayCompletedCounts} == *document)) {
        fuzzing::fail("the streamed reader reads other rows or counts");
    }

    // Each row's times are the whole row's, and the rows chosen are whole.
    Chosen chosen;
    TaskDocumentHead chosenHead;
    if ((streamTaskDocument(bytes, chosen, chosenHead) == TaskDocumentStatus::ok) != read) {
        fuzzing::fail("a reader that chooses rows accepts another set of documents");
    }
    if (document) {
        const auto& rows = document->widgetModelArr;
        bool same = chosen.times.size() == rows.size();
        for (size_t i = 0; same && i < rows.size(); ++i) {
            same = chosen.times[i] == rowTimes(rows[i]) && (i % 2 == 1 || chosen.rows[i / 2] == rows[i]);
        }
        if (!same) fuzzing::fail("a row's times or a chosen row differ from the whole row");
    }

    // The widgets' readers take their documents from the container: the input is today's document, which today's
    // list also looks at to choose its source.
    fuzzing::writeContainerFile(kWidgetTodayTaskJsonFileName, bytes);
    const auto today = WidgetManager::dayRange(Platform::Environment::current().now());
    for (auto filter : {TaskRowFilter::all, TaskRowFilter::openOrFinishedToday, TaskRowFilter::dueOrFinishedToday}) {
        std::vector<ZVWidgetModel> rows;
        const bool walked = TaskRowSource(kWidgetTodayTaskJsonFileName, filter)
                                .forEach({}, [&](const ZVWidgetModel& row) { rows.push_back(row); },
                                         [&] { rows.clear(); });
        if (walked != read) fuzzing::fail("a widget's reader accepts another set of documents");
        if (!document) continue;
        std::vector<ZVWidgetModel> kept;
        for (const auto& row : document->widgetModelArr) {
            if (keeps(filter, row, today)) kept.push_back(row);
        }
        if (rows != kept) fuzzing::fail("a widget's reader hands other rows than its filter keeps");
    }
    struct Count {
        size_t rows = 0;
        void add(const ZVWidgetModel&) { ++rows; }
    };
    WidgetManager::todayTaskArrModel().collect(Count{});
    return 0;
}
