#include "ZuvoWatch/WatchDataSync/FullSyncPayload.h"

#include <nlohmann/json.hpp>

#include "Platform/Foundation/JSONStream.h"
#include "ZuvoWatch/WatchDataSync/WireNumbers.h"

namespace quillet {

namespace {

namespace JSON = Platform::JSON;
using JSON::Status;
using JSON::detail::Value;

constexpr std::string_view kTaskListKey = "widgetModelArr";

// The root members of the document as a decode into ZVWatchCacheModelArrModel reads them: the task list's
// elements are decoded one by one, every other member is checked and passed over.
class TaskListStream : public JSON::ObjectStreamReader {
public:
    explicit TaskListStream(const FullSyncTaskReader& reader) : reader_(reader) {}

    bool stopped() const { return stopped_; }

    bool streamsElements(const JSON::Path& array) const override {
        return array.size() == 1 && array[0] == kTaskListKey;
    }

    // A task list that is no array (a null, a number) leaves the one read before, as in a decode.
    Status member(const JSON::Path&, Value& value, JSON::Span) override {
        return JSON::detail::skip(value, 1) == Status::ok ? Status::ok : Status::broken;
    }

    void arrayBegins(const JSON::Path&) override { reader_.listBegins(); }

    Status element(const JSON::Path&, Value& value, JSON::Span) override {
        if (stopped_) return Status::broken;
        simdjson::ondemand::object object;
        if (auto error = value.get_object().get(object)) {
            // An element that is no task is left out.
            if (error != simdjson::INCORRECT_TYPE) return Status::broken;
            return JSON::detail::skip(value, 2) == Status::ok ? Status::ok : Status::broken;
        }
        ZVWatchCacheModel task;
        if (JSON::detail::decodeFields(object, task, JSON::Coding::mapper, 2) != Status::ok) return Status::broken;
        nlohmann::json json;
        bool sound = taskWithinRange(task, [&]() -> const nlohmann::json* {
            std::string_view text;
            if (object.reset().error() || object.raw_json().get(text)) return nullptr;
            json = nlohmann::json::parse(text, nullptr, false);
            return json.is_discarded() ? nullptr : &json;
        });
        if (!sound) return Status::ok;
        if (!reader_.task(std::move(task))) {
            stopped_ = true;
            return Status::broken;
        }
        return Status::ok;
    }

private:
    const FullSyncTaskReader& reader_;
    bool stopped_ = false;
};

}  // namespace

bool taskWithinRange(const ZVWatchCacheModel& task, const std::function<const nlohmann::json*()>& taskJSON) {
    auto field = fieldBeyondRange(task, taskJSON);
    if (!field) return true;
    // The task is named by its createTime unless that is the number at fault.
    logRecordBeyondRange(
        "任务", *field,
        *field != "createTime" ? std::optional("createTime " + std::to_string(task.createTime)) : std::nullopt);
    return false;
}

FullSyncRead readFullSyncTasks(std::string_view text, const FullSyncTaskReader& reader) {
    TaskListStream stream(reader);
    Status status = JSON::streamObject(text, stream);
    if (stream.stopped()) return FullSyncRead::stopped;
    return status == Status::ok ? FullSyncRead::whole : FullSyncRead::unreadable;
}

}  // namespace quillet
