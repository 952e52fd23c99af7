// Task documents as the phone app writes them: the parser, the four cached readers with their row rules, and the
// today list built from them. What parses must come back unchanged from the encoding the completion path
// rewrites documents with.
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/WidgetManager.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string bytes = fuzzing::text(data, size);

    if (auto document = parseTaskDocument(bytes)) {
        auto again = parseTaskDocument(Platform::JSON::encodeString(*document));
        if (!again || !(*again == *document)) fuzzing::fail("a task document changes when it is written back");
    }

    for (const char* name : {kWidgetTaskJsonFileName, kWidgetTodayTaskJsonFileName, kWidget30TaskJsonFileName,
                             kWidgetMonthTaskJsonFileName, kWidgetTodayAndFutureTaskJsonFileName}) {
        fuzzing::writeContainerFile(name, bytes);
    }
    WidgetManager::emptyTaskDocumentReaderCaches();
    WidgetManager::loadWidgetTaskModel();
    WidgetManager::loadTodayTaskModel();
    WidgetManager::load30DayTaskCache();
    WidgetManager::loadMonthTaskModel();
    WidgetManager::todayTaskArrModel();
    return 0;
}
