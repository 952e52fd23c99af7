// Task documents as the phone app writes them: the whole-document parser and the streamed reader, which must
// accept the same documents with the same rows and counts, the four readers with their row rules and the today
// list built from them. What parses must come back unchanged from the encoding the completion path writes rows
// with.
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/WidgetManager.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string bytes = fuzzing::text(data, size);

    auto document = parseTaskDocument(bytes);
    if (document) {
        auto again = parseTaskDocument(Platform::JSON::encodeString(*document));
        if (!again || !(*again == *document)) fuzzing::fail("a task document changes when it is written back");
    }
    struct Rows : TaskRowReader {
        std::vector<ZVWidgetModel> rows;
        void restart() override { rows.clear(); }
        void row(ZVWidgetModel&& row, const Platform::Files::ByteRange&) override { rows.push_back(std::move(row)); }
    } streamed;
    TaskDocumentHead head;
    bool read = streamTaskDocument(bytes, streamed, head) == TaskDocumentStatus::ok;
    if (read != document.has_value()) fuzzing::fail("the streamed reader accepts another set of documents");
    if (document && !(ZVWidgetArrModel{head.schemaVersion, streamed.rows, head.dayTotalCounts,
                                       head.dayCompletedCounts} == *document)) {
        fuzzing::fail("the streamed reader reads other rows or counts");
    }

    // A reader that looks at each row's times first: they are the whole row's, and the rows it wants are whole.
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
    } chosen;
    TaskDocumentHead chosenHead;
    if ((streamTaskDocument(bytes, chosen, chosenHead) == TaskDocumentStatus::ok) != read) {
        fuzzing::fail("a reader that chooses rows accepts another set of documents");
    }
    if (document && read) {
        const auto& rows = document->widgetModelArr;
        bool same = chosen.times.size() == rows.size();
        for (size_t i = 0; same && i < rows.size(); ++i) {
            same = chosen.times[i] == rowTimes(rows[i]) && (i % 2 == 1 || chosen.rows[i / 2] == rows[i]);
        }
        if (!same) fuzzing::fail("a row's times or a chosen row differ from the whole row");
    }

    for (const char* name : {kWidgetTaskJsonFileName, kWidgetTodayTaskJsonFileName, kWidget30TaskJsonFileName,
                             kWidgetMonthTaskJsonFileName, kWidgetTodayAndFutureTaskJsonFileName}) {
        fuzzing::writeContainerFile(name, bytes);
    }
    struct Count {
        size_t rows = 0;
        void add(const ZVWidgetModel&) { ++rows; }
    };
    for (const auto& source : {WidgetManager::loadWidgetTaskModel(), WidgetManager::loadTodayTaskModel(),
                               WidgetManager::load30DayTaskCache(), WidgetManager::loadMonthTaskModel(),
                               WidgetManager::todayTaskArrModel()}) {
        source.collect(Count{});
    }
    return 0;
}
