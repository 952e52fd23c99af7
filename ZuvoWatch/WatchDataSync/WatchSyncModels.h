/*
 * Defines the plain value types for task, category and change documents, and for each type a table
 * that ties JSON keys to members. decodeWatchDocument() reads a text through these tables, and
 * Platform::JSON::encodeString() writes through them. The documents nest: a task list or a change
 * set holds tasks, and a task holds its repeat rule, subtasks and attachments, each mapped by its
 * own table. A new member therefore needs two edits, the struct and its table; with the first
 * alone it would take part in comparisons but not travel.
 */
#pragma once

// The JSON documents the watch and the phone app exchange: each key is the field's name ("URL" in capitals), a
// missing key keeps the default, and the watch writes compact JSON leaving out optional fields without a value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {

// One repeat rule (the spelling of the type is the phone app's).
struct ZVWatchCacheRepatModel {
    int64_t repeatType = 0;
    // Not zero like its neighbours: a rule sent without this key still has an interval of 1, just
    // as endCounts falls back to 2.
    int64_t intervalCount = 1;
    bool onlyWorkDay = false;
    // Starts with a value, the empty text, and not without one. A missing key therefore reads as
    // "", and the watch writes the key out where an unset optional would be left out. The same
    // holds for weekInMonth.
    std::optional<std::string> repeatWeeklyString = std::string();
    int64_t endType = 0;
    int64_t endCounts = 2;
    // A number that does not fit in 64 bits here, such as -1e300, causes the whole task to be
    // refused, not only its repeat rule.
    int64_t endDate = 0;
    int64_t repeatMonthType = 0;
    bool lastDay = false;
    int64_t dayIndex = 0;
    std::optional<std::string> weekInMonth = std::string();
    bool skipTimeRangeEnabled = false;
    // The default start is greater than the end, because the range runs over midnight: from 1320
    // to 1440 and on to 480, 600 minutes in all. Code that reads the pair cannot assume that start
    // comes before end.
    int64_t skipStartMinuteOfDay = 1320;  // 22:00
    int64_t skipEndMinuteOfDay = 480;     // 08:00

    // Compares every member, and an unset optional differs from an empty text. The task's own
    // defaulted comparison depends on this one, and would be deleted without it.
    bool operator==(const ZVWatchCacheRepatModel&) const = default;
};

struct ZVWatchCacheSubTaskModel {
    // Has a value from the start, so a subtask without this key reads as an empty text and not as
    // unset.
    std::optional<std::string> subTaskText = std::string();
    bool isSubTaskFinish = false;
    // Stays last: the tests name these members in designated initialisers, which must follow the
    // declaration order.
    int64_t index = 0;

    bool operator==(const ZVWatchCacheSubTaskModel&) const = default;
};

// One attachment as the phone app describes it; the watch only counts them.
struct ZVWatchCacheMediaBeanModel {
    // These four texts start as empty and not as unset, so an attachment with missing keys has
    // empty texts and writes them back as such.
    std::optional<std::string> customName = std::string();
    std::optional<std::string> fileName = std::string();
    std::optional<std::string> mimeType = std::string();
    std::optional<std::string> contentUri = std::string();
    int64_t createTime = 0;
    int64_t size = 0;
    int64_t duration = 0;
    bool outAudio = false;
    int64_t taskCreateTime = 0;

    bool operator==(const ZVWatchCacheMediaBeanModel&) const = default;
};

// One task; createTime (milliseconds) is its identity, and a task without one is ignored by every merge.
struct ZVWatchCacheModel {
    // Starts unset, unlike the texts of a subtask or an attachment, so a missing title stays
    // distinct from an empty one and is left out when written.
    std::optional<std::string> title;
    int64_t taskIndex = 0;
    std::optional<std::string> categoryName;
    int64_t categoryId = 0;
    int64_t triggerTime = 0;
    int64_t reminderTime = 0;
    std::optional<std::string> reminderTypeList;
    int64_t reminderCustomTime = 0;
    std::optional<std::string> reminderCustomTimeList;
    int64_t finishTime = 0;
    // Milliseconds need the 64 bits: 1773568800123 is far above the 32-bit limit of 2147483647.
    // The default of 0 is also what a missing key gives, and it counts as having no identity.
    int64_t createTime = 0;
    // A value outside the 64-bit range leads to the record being refused, so the stored task keeps
    // its previous state.
    int64_t updateTime = 0;
    // Unset means that no rule was sent. An empty object is something else: it gives a rule made
    // up of the defaults above.
    std::optional<ZVWatchCacheRepatModel> repeatCondition;
    bool isFinish = false;
    bool isPriority = false;
    bool isOnlyDay = false;
    // Unset and empty are different states here: an unset list is left out of the JSON, while an
    // empty one is written as [] and comes back as empty. The same holds for mediaList.
    std::optional<std::vector<ZVWatchCacheSubTaskModel>> subTaskList;
    std::optional<std::vector<ZVWatchCacheMediaBeanModel>> mediaList;
    int64_t sortIndex = 0;
    int64_t status = 0;
    int64_t taskRingtoneType = 0;
    int64_t snoozeTime = 0;
    std::optional<std::string> notesJson;
    int64_t tempTriggerTime = 0;
    std::optional<std::string> reminderRingName;
    // A plain string and not an optional, so it is written in every task, and a task without the
    // key gets this symbol.
    std::string tasksymbol = "Flag_0";
    bool isLongReminder = false;
    std::optional<std::string> eventID;
    // Keys are matched by case: a "url" entry does not fill this member.
    std::optional<std::string> URL;
    // Still listed in the table, so a value that was read is written out again with the task.
    std::optional<std::string> position;  // not used by the watch
    std::optional<std::string> calendarColor;
    std::optional<std::string> tplReminderTimeList;
    std::optional<std::string> tplWeeklyString;
    int64_t tplTimes = 0;
    std::optional<std::string> tplIdentify;
    int64_t taskType = 0;
    int64_t taskParentId = 0;
    std::optional<std::string> tplReminderTimeListDone;

    // Covers every member, including the nested lists and the repeat rule, so a new member joins
    // the comparison without further edits.
    bool operator==(const ZVWatchCacheModel&) const = default;
};

// The phone's complete task list ("processed_data").
struct ZVWatchCacheModelArrModel {
    // A missing key gives an empty list, so "{}" decodes to a valid document without tasks; after
    // decoding it looks the same as an explicit empty array.
    std::vector<ZVWatchCacheModel> widgetModelArr;
};

// Task changes, in both directions ("PHONE_UPDATETASK", "WATCH_UPDATETASK").
struct SyncResponseModel {
    // Neither list is optional, so both keys are written even when there is nothing to tell:
    // {"addedTasks":[],"updatedTasks":[]}.
    std::vector<ZVWatchCacheModel> addedTasks;    // tasks the receiver does not have yet
    std::vector<ZVWatchCacheModel> updatedTasks;  // tasks the receiver has in an older state

    bool operator==(const SyncResponseModel&) const = default;
};

// One category; its name is its identity on the watch.
struct ZVWatchCategoryCacheModel {
    int64_t categoryId = 0;
    // Optional, so a category sent without a name stays distinct from one whose name is empty.
    std::optional<std::string> categoryName;
    bool isHide = false;
    std::optional<std::string> color;
    int64_t categorySortOrder = 0;
    int64_t status = 0;
    // Held to the same range as a task's times: 1e300 here gets the category refused while the
    // others in the list are kept.
    int64_t updateTime = 0;
    std::optional<std::string> iconName;
    int64_t taskCount = 0;

    bool operator==(const ZVWatchCategoryCacheModel&) const = default;
};

// The phone's category list ("processed_data_category").
struct ZVWatchCategoryCacheModelArrModel {
    // The key is the same as in the task list, so the text alone does not tell the two documents
    // apart. The transfer's key decides which type to decode into.
    std::vector<ZVWatchCategoryCacheModel> widgetModelArr;
};

// A document from its JSON text: none when the text is not a JSON object the mapper can read.
template <typename T>
std::optional<T> decodeWatchDocument(const std::string& text) {
    // The table for T is looked up when this template is instantiated, which is why the tables can
    // follow below. They have to be declared before the first call that uses them.
    return Platform::JSON::decode<T>(text, Platform::JSON::Coding::mapper);
}

// One table serves both reading and writing. Renaming a member breaks the build here, but a
// changed key text compiles and silently stops matching what the phone sends. Being inline, the
// table can be included in several source files.
template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCacheRepatModel> =
    Platform::JSON::table(Platform::JSON::field("repeatType", &ZVWatchCacheRepatModel::repeatType),
                          Platform::JSON::field("intervalCount", &ZVWatchCacheRepatModel::intervalCount),
                          Platform::JSON::field("onlyWorkDay", &ZVWatchCacheRepatModel::onlyWorkDay),
                          Platform::JSON::field("repeatWeeklyString", &ZVWatchCacheRepatModel::repeatWeeklyString),
                          Platform::JSON::field("endType", &ZVWatchCacheRepatModel::endType),
                          Platform::JSON::field("endCounts", &ZVWatchCacheRepatModel::endCounts),
                          Platform::JSON::field("endDate", &ZVWatchCacheRepatModel::endDate),
                          Platform::JSON::field("repeatMonthType", &ZVWatchCacheRepatModel::repeatMonthType),
                          Platform::JSON::field("lastDay", &ZVWatchCacheRepatModel::lastDay),
                          Platform::JSON::field("dayIndex", &ZVWatchCacheRepatModel::dayIndex),
                          Platform::JSON::field("weekInMonth", &ZVWatchCacheRepatModel::weekInMonth),
                          Platform::JSON::field("skipTimeRangeEnabled", &ZVWatchCacheRepatModel::skipTimeRangeEnabled),
                          Platform::JSON::field("skipStartMinuteOfDay", &ZVWatchCacheRepatModel::skipStartMinuteOfDay),
                          Platform::JSON::field("skipEndMinuteOfDay", &ZVWatchCacheRepatModel::skipEndMinuteOfDay));

// Used for each element of a task's subTaskList.
template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCacheSubTaskModel> =
    Platform::JSON::table(Platform::JSON::field("subTaskText", &ZVWatchCacheSubTaskModel::subTaskText),
                          Platform::JSON::field("isSubTaskFinish", &ZVWatchCacheSubTaskModel::isSubTaskFinish),
                          Platform::JSON::field("index", &ZVWatchCacheSubTaskModel::index));

// The watch only counts attachments, but all their members are mapped, so they survive being read
// and written back.
template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCacheMediaBeanModel> =
    Platform::JSON::table(Platform::JSON::field("customName", &ZVWatchCacheMediaBeanModel::customName),
                          Platform::JSON::field("fileName", &ZVWatchCacheMediaBeanModel::fileName),
                          Platform::JSON::field("mimeType", &ZVWatchCacheMediaBeanModel::mimeType),
                          Platform::JSON::field("contentUri", &ZVWatchCacheMediaBeanModel::contentUri),
                          Platform::JSON::field("createTime", &ZVWatchCacheMediaBeanModel::createTime),
                          Platform::JSON::field("size", &ZVWatchCacheMediaBeanModel::size),
                          Platform::JSON::field("duration", &ZVWatchCacheMediaBeanModel::duration),
                          Platform::JSON::field("outAudio", &ZVWatchCacheMediaBeanModel::outAudio),
                          Platform::JSON::field("taskCreateTime", &ZVWatchCacheMediaBeanModel::taskCreateTime));

// Every member of the task has a row here. repeatCondition, subTaskList and mediaList go on
// through the three tables above.
template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCacheModel> = Platform::JSON::table(
    Platform::JSON::field("title", &ZVWatchCacheModel::title),
    Platform::JSON::field("taskIndex", &ZVWatchCacheModel::taskIndex),
    Platform::JSON::field("categoryName", &ZVWatchCacheModel::categoryName),
    Platform::JSON::field("categoryId", &ZVWatchCacheModel::categoryId),
    Platform::JSON::field("triggerTime", &ZVWatchCacheModel::triggerTime),
    Platform::JSON::field("reminderTime", &ZVWatchCacheModel::reminderTime),
    Platform::JSON::field("reminderTypeList", &ZVWatchCacheModel::reminderTypeList),
    Platform::JSON::field("reminderCustomTime", &ZVWatchCacheModel::reminderCustomTime),
    Platform::JSON::field("reminderCustomTimeList", &ZVWatchCacheModel::reminderCustomTimeList),
    Platform::JSON::field("finishTime", &ZVWatchCacheModel::finishTime),
    Platform::JSON::field("createTime", &ZVWatchCacheModel::createTime),
    Platform::JSON::field("updateTime", &ZVWatchCacheModel::updateTime),
    Platform::JSON::field("repeatCondition", &ZVWatchCacheModel::repeatCondition),
    Platform::JSON::field("isFinish", &ZVWatchCacheModel::isFinish),
    Platform::JSON::field("isPriority", &ZVWatchCacheModel::isPriority),
    Platform::JSON::field("isOnlyDay", &ZVWatchCacheModel::isOnlyDay),
    Platform::JSON::field("subTaskList", &ZVWatchCacheModel::subTaskList),
    Platform::JSON::field("mediaList", &ZVWatchCacheModel::mediaList),
    Platform::JSON::field("sortIndex", &ZVWatchCacheModel::sortIndex),
    Platform::JSON::field("status", &ZVWatchCacheModel::status),
    Platform::JSON::field("taskRingtoneType", &ZVWatchCacheModel::taskRingtoneType),
    Platform::JSON::field("snoozeTime", &ZVWatchCacheModel::snoozeTime),
    Platform::JSON::field("notesJson", &ZVWatchCacheModel::notesJson),
    Platform::JSON::field("tempTriggerTime", &ZVWatchCacheModel::tempTriggerTime),
    Platform::JSON::field("reminderRingName", &ZVWatchCacheModel::reminderRingName),
    Platform::JSON::field("tasksymbol", &ZVWatchCacheModel::tasksymbol),
    Platform::JSON::field("isLongReminder", &ZVWatchCacheModel::isLongReminder),
    Platform::JSON::field("eventID", &ZVWatchCacheModel::eventID),
    Platform::JSON::field("URL", &ZVWatchCacheModel::URL),
    Platform::JSON::field("position", &ZVWatchCacheModel::position),
    Platform::JSON::field("calendarColor", &ZVWatchCacheModel::calendarColor),
    Platform::JSON::field("tplReminderTimeList", &ZVWatchCacheModel::tplReminderTimeList),
    Platform::JSON::field("tplWeeklyString", &ZVWatchCacheModel::tplWeeklyString),
    Platform::JSON::field("tplTimes", &ZVWatchCacheModel::tplTimes),
    Platform::JSON::field("tplIdentify", &ZVWatchCacheModel::tplIdentify),
    Platform::JSON::field("taskType", &ZVWatchCacheModel::taskType),
    Platform::JSON::field("taskParentId", &ZVWatchCacheModel::taskParentId),
    Platform::JSON::field("tplReminderTimeListDone", &ZVWatchCacheModel::tplReminderTimeListDone));

template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCacheModelArrModel> =
    Platform::JSON::table(Platform::JSON::field("widgetModelArr", &ZVWatchCacheModelArrModel::widgetModelArr));

// The session tests compare the written reply character by character, with addedTasks first, as
// the rows stand here.
template <>
inline constexpr auto Platform::JSON::fields<SyncResponseModel> =
    Platform::JSON::table(Platform::JSON::field("addedTasks", &SyncResponseModel::addedTasks),
                          Platform::JSON::field("updatedTasks", &SyncResponseModel::updatedTasks));

// The key of the name is "categoryName", the same as in a task, where it refers to the category by
// name.
template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCategoryCacheModel> =
    Platform::JSON::table(Platform::JSON::field("categoryId", &ZVWatchCategoryCacheModel::categoryId),
                          Platform::JSON::field("categoryName", &ZVWatchCategoryCacheModel::categoryName),
                          Platform::JSON::field("isHide", &ZVWatchCategoryCacheModel::isHide),
                          Platform::JSON::field("color", &ZVWatchCategoryCacheModel::color),
                          Platform::JSON::field("categorySortOrder", &ZVWatchCategoryCacheModel::categorySortOrder),
                          Platform::JSON::field("status", &ZVWatchCategoryCacheModel::status),
                          Platform::JSON::field("updateTime", &ZVWatchCategoryCacheModel::updateTime),
                          Platform::JSON::field("iconName", &ZVWatchCategoryCacheModel::iconName),
                          Platform::JSON::field("taskCount", &ZVWatchCategoryCacheModel::taskCount));

template <>
inline constexpr auto Platform::JSON::fields<ZVWatchCategoryCacheModelArrModel> =
    Platform::JSON::table(Platform::JSON::field("widgetModelArr", &ZVWatchCategoryCacheModelArrModel::widgetModelArr));

}  // namespace quillet
