/*
 * Checks a JSON document meant for the watch and returns its first fault in words, or none.
 * phoneDocumentFault rules out empty text and text that is not JSON, then calls the check for the
 * document's kind. The update and category checks depend on that order, because json::parse throws
 * on malformed text. A full sync goes through readFullSyncTasks instead, which hands over one task
 * at a time.
 */
#include "Hosts/quillet-phone/PhoneDocuments.h"

#include <nlohmann/json.hpp>

#include "Platform/Foundation/ByteOrderMark.h"
#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/FullSyncPayload.h"

namespace quillet::hosts {

namespace {

// The records of one list of a small document: an array of objects, each with its identity and, when one is
// named, without the other kind's. The fault names the list and the record.
std::optional<std::string> listFault(const nlohmann::json& list, const std::string& key, const char* identity,
                                     const char* otherKind, const char* otherIdentity) {
    if (!list.is_array()) return "\"" + key + "\" is not a list";
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& record = list[i];
        auto where = "record " + std::to_string(i) + " of \"" + key + "\"";
        if (!record.is_object()) return where + " is not an object";
        if (!record.contains(identity)) return where + " has no \"" + identity + "\"";
        // The update lists pass null here and skip this test. For categories, a record with both
        // "categoryName" and "createTime" is refused as a task.
        if (otherIdentity && record.contains(otherIdentity)) {
            return where + " has a \"" + otherIdentity + "\": " + otherKind;
        }
    }
    return std::nullopt;
}

std::optional<std::string> fullSyncFault(std::string_view text) {
    bool listed = false;
    std::optional<std::string> fault;
    size_t index = 0;
    FullSyncTaskReader reader{
        .listBegins = [&] { listed = true; },
        .task =
            [&](ZVWatchCacheModel&& task) {
                // Zero stands for a missing time, so a task that states 0 is refused too.
                // Returning false ends the reading, and index still counts from zero: a fault in
                // the third task names task 2.
                if (task.createTime == 0) {
                    fault = "task " + std::to_string(index) + " of \"widgetModelArr\" has no \"createTime\"";
                    return false;
                }
                ++index;
                return true;
            },
    };
    // A task with a number out of range is the watch's to refuse, with its own console line there.
    Platform::Console::Capture quiet;
    auto read = readFullSyncTasks(text, reader);
    // Comes before the check of the result, so that a reading stopped by the callback is reported
    // by its task and not by the general message.
    if (fault) return fault;
    if (read != FullSyncRead::whole)
        return "it is no task list the watch reads (a root that is no object, or too deep)";
    if (!listed) return "it has no \"widgetModelArr\" task list";
    return std::nullopt;
}

std::optional<std::string> updateFault(std::string_view text) {
    auto root = nlohmann::json::parse(text);
    if (!root.is_object()) return "its root is not an object";
    bool listed = false;
    for (const char* key : {"addedTasks", "updatedTasks"}) {
        // One of the two lists is enough, and an empty one passes. Testing for the key first also
        // keeps root[key] from adding a null entry.
        if (!root.contains(key)) continue;
        listed = true;
        if (auto fault = listFault(root[key], key, "createTime", nullptr, nullptr)) return fault;
    }
    if (!listed) return "it has neither \"addedTasks\" nor \"updatedTasks\"";
    return std::nullopt;
}

std::optional<std::string> categoriesFault(std::string_view text) {
    auto root = nlohmann::json::parse(text);
    if (!root.is_object()) return "its root is not an object";
    if (!root.contains("widgetModelArr")) return "it has no \"widgetModelArr\" category list";
    if (auto fault = listFault(root["widgetModelArr"], "widgetModelArr", "categoryName", "a task, not a category",
                               "createTime")) {
        return fault;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> phoneDocumentFault(PhoneDocument kind, std::string_view text) {
    // Moves the start of this function's own view past the mark; the caller's text is unchanged.
    Platform::skipByteOrderMark(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "it is empty";
    // Checked without building the document, which may be large.
    if (!nlohmann::json::accept(text)) return "it is not JSON";
    switch (kind) {
        case PhoneDocument::fullSync:
            return fullSyncFault(text);
        case PhoneDocument::update:
            return updateFault(text);
        case PhoneDocument::categories:
            return categoriesFault(text);
    }
    return std::nullopt;
}

}  // namespace quillet::hosts
