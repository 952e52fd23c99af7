#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"

#include <cerrno>

#include "Platform/Foundation/JSONStream.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

namespace quillet::Platform::JSON {

// A title's presence by the rules that decode it into a row: a text is looked at where it stands (or where simdjson
// unescapes it), anything else is decoded as the row's title is. Objects and arrays are left to the caller, which skips
// them.
template <>
struct Codec<TaskRowTitle> {
    static Status decode(Input input, TaskRowTitle& out, Coding coding) {
        auto& value = input.value;
        std::string_view text;
        if (detail::plainText(value, text)) {
            out.nonEmpty = !text.empty();
            return Status::ok;
        }
        detail::json_type type;
        if (value.type().get(type)) return Status::broken;
        if (type == detail::json_type::object || type == detail::json_type::array) return Status::mismatch;
        if (type == detail::json_type::string) {
            if (value.get_string().get(text)) return Status::broken;
            out.nonEmpty = !text.empty();
            return Status::ok;
        }
        std::optional<std::string> title;
        Status status = detail::decodeValue(value, title, coding, 0);
        if (status == Status::ok) out.nonEmpty = title && !title->empty();
        return status;
    }
};

// In the order of the row's own fields, the order rows are written in: a key found is looked for first after the
// one found before it.
template <>
inline constexpr auto fields<TaskRowTimes> =
    table(field("title", &TaskRowTimes::title), field("triggerTime", &TaskRowTimes::triggerTime),
          field("createTime", &TaskRowTimes::createTime), field("finishTime", &TaskRowTimes::finishTime),
          field("isFinish", &TaskRowTimes::isFinish), field("categoryName", &TaskRowTimes::categoryName),
          field("tmptriggerTime", &TaskRowTimes::tmptriggerTime), field("eventID", &TaskRowTimes::eventID),
          field("isLocalCalendarEvent", &TaskRowTimes::isLocalCalendarEvent));

}  // namespace quillet::Platform::JSON

namespace quillet {

namespace {

namespace JSON = Platform::JSON;
using JSON::Status;
using JSON::detail::Value;

constexpr auto kMapper = JSON::Coding::mapper;
constexpr std::string_view kRowsKey = "widgetModelArr";

// The root members of a task document as a decode into ZVWidgetArrModel reads them: a value that does not fit
// its field keeps what the field held, a later member of the same key replaces an earlier one.
class TaskDocumentReader : public JSON::ObjectStreamReader {
public:
    TaskDocumentReader(TaskRowReader& rows, TaskDocumentHead& head) : rows_(rows), head_(head) {}

    bool streamsElements(const JSON::Path& array) const override { return array.size() == 1 && array[0] == kRowsKey; }

    Status member(const JSON::Path& path, Value& value, JSON::Span span) override {
        const auto& key = path.back();
        if (key == "schemaVersion") return decodeKept(value, head_.schemaVersion);
        if (key == "dayTotalCounts") return decodeCounts(value, span, head_.dayTotalCounts, head_.dayTotalCountsSpan);
        if (key == "dayCompletedCounts") {
            return decodeCounts(value, span, head_.dayCompletedCounts, head_.dayCompletedCountsSpan);
        }
        if (key == kRowsKey) {
            // Rows that are no array (a null, a number): the rows read so far stay.
            std::vector<ZVWidgetModel> none;
            return decodeKept(value, none);
        }
        return JSON::detail::skip(value, 1) == Status::ok ? Status::ok : Status::broken;
    }

    void arrayBegins(const JSON::Path&) override { rows_.restart(); }

    Status element(const JSON::Path&, Value& value, JSON::Span span) override {
        simdjson::ondemand::object object;
        if (rows_.choosesRows() && !value.get_object().get(object)) {
            // The row's times first; the rest only when the reader wants the row.
            TaskRowTimes times;
            if (JSON::detail::decodeFields(object, times, kMapper, 2) == Status::broken) return Status::broken;
            if (!rows_.wants(times)) return Status::ok;
            // The whole row from a parse of its own text: a second pass over the same parse would unescape its
            // texts twice into room made for once. Its times pass has checked the row to its end.
            std::string_view text;
            if (object.reset().error() || object.raw_json().get(text)) return Status::broken;
            auto whole = JSON::decode<ZVWidgetModel>(text, kMapper, text.size());
            if (!whole) return Status::broken;
            rows_.row(std::move(*whole), span);
            return Status::ok;
        }
        ZVWidgetModel row;
        Status status = JSON::detail::decodeValue(value, row, kMapper, 2);
        if (status == Status::broken) return status;
        // An element that is no row is left out.
        if (status == Status::ok) rows_.row(std::move(row), span);
        return Status::ok;
    }

private:
    // A member decoded in place of what its field held; one that does not fit leaves the field as it was.
    template <typename T>
    static Status decodeKept(Value& value, T& field) {
        T decoded{};
        Status status = JSON::detail::decodeValue(value, decoded, kMapper, 1);
        if (status == Status::ok) field = std::move(decoded);
        return status == Status::broken ? Status::broken : Status::ok;
    }

    static Status decodeCounts(Value& value, JSON::Span span, std::map<std::string, int64_t>& counts,
                               std::optional<Platform::Files::ByteRange>& where) {
        std::map<std::string, int64_t> decoded;
        Status status = JSON::detail::decodeValue(value, decoded, kMapper, 1);
        if (status == Status::ok) {
            counts = std::move(decoded);
            where = span;
        }
        return status == Status::broken ? Status::broken : Status::ok;
    }

    TaskRowReader& rows_;
    TaskDocumentHead& head_;
};

TaskDocumentStatus statusOf(Status status, const TaskDocumentHead& head) {
    if (status != Status::ok) return TaskDocumentStatus::unreadable;
    return head.schemaVersion == kTaskDocumentSchemaVersion ? TaskDocumentStatus::ok : TaskDocumentStatus::otherSchema;
}

}  // namespace

std::optional<Platform::Files::ReadableFile> openTaskDocument(const std::string& fileName, TaskDocumentStatus& status) {
    auto file = Platform::Files::openForReading(appGroupContainerURL() / fileName);
    if (!file) {
        status = errno == ENOENT ? TaskDocumentStatus::missing : TaskDocumentStatus::unreadable;
        return std::nullopt;
    }
    if (file->attributes.size > kTaskDocumentByteLimit) {
        status = TaskDocumentStatus::unreadable;
        return std::nullopt;
    }
    return file;
}

TaskDocumentStatus streamTaskDocument(const Platform::Files::ReadableFile& file, TaskRowReader& rows,
                                      TaskDocumentHead& head) {
    TaskDocumentReader reader(rows, head);
    return statusOf(JSON::streamObject(file, reader), head);
}

TaskDocumentStatus streamTaskDocument(std::string_view text, TaskRowReader& rows, TaskDocumentHead& head) {
    TaskDocumentReader reader(rows, head);
    return statusOf(JSON::streamObject(text, reader), head);
}

}  // namespace quillet
