#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowTimes.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

// Reading a task document as a stream of rows: one row is decoded at a time, in document order, and a reader keeps
// only what it needs, so memory does not grow with the task list. The rows, the counts and the acceptance of a
// document are those of parseTaskDocument.
namespace quillet {

// How a task document reads: ok, missing (no such file), unreadable (not a regular file, too large, not
// readable, or not a document at all) or of another schema version than the one that is read.
enum class TaskDocumentStatus { ok, missing, unreadable, otherSchema };

// What a streamed read gives besides the rows: the schema version and the two count maps, with the bytes where
// each map that was read lies (none when the document has no such map).
struct TaskDocumentHead {
    std::optional<int64_t> schemaVersion;
    std::map<std::string, int64_t> dayTotalCounts;
    std::map<std::string, int64_t> dayCompletedCounts;
    std::optional<Platform::Files::ByteRange> dayTotalCountsSpan;
    std::optional<Platform::Files::ByteRange> dayCompletedCountsSpan;
};

// Takes the rows of a streamed document.
class TaskRowReader {
public:
    virtual ~TaskRowReader() = default;
    // The rows handed so far are void: a later "widgetModelArr" of the document replaces them.
    virtual void restart() = 0;
    // Whether the reader looks at each row's times first (wants) and takes only the rows it wants whole (row).
    virtual bool choosesRows() const { return false; }
    virtual bool wants(const TaskRowTimes&) { return true; }
    // The row and where it lies; the span's end is 0 when not known yet (Platform::JSON::valueEnd finds it).
    virtual void row(ZVWidgetModel&& row, const Platform::Files::ByteRange& span) = 0;
};

// The largest task document that is read: a file larger than this is none a phone app writes (a runaway or
// sparse file) and is unreadable. A real task list of any length stays far below it.
inline constexpr uint64_t kTaskDocumentByteLimit = uint64_t{1} << 30;

// Opens the container's document of that name (a task document, or another document of the phone app read as a
// stream); none, with the reason in status, when it is missing or is not a regular file of at most
// kTaskDocumentByteLimit.
std::optional<Platform::Files::ReadableFile> openTaskDocument(const std::string& fileName, TaskDocumentStatus& status);

// Reads the open document from its start, handing its rows to the reader and filling head. Only when the result
// is ok are the rows and the head the document's; otherwise they are to be dropped.
TaskDocumentStatus streamTaskDocument(const Platform::Files::ReadableFile& file, TaskRowReader& rows,
                                      TaskDocumentHead& head);
// The same over a document's text in memory.
TaskDocumentStatus streamTaskDocument(std::string_view text, TaskRowReader& rows, TaskDocumentHead& head);

}  // namespace quillet
