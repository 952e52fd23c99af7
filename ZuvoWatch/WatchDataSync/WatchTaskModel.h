#pragma once

// The entities of the watch's task store "WatchTaskModel". Times are whole seconds since 1970, except a task's
// createTime, its identity, in milliseconds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Store/FetchRequest.h"
#include "Platform/Store/ManagedObject.h"

namespace quillet {

struct ZVWTaskValues {
    int64_t createTime = 0;
    int64_t updateTime = 0;
    std::optional<std::string> title;
    std::optional<std::string> categoryName;
    int64_t categoryId = 0;
    int64_t triggerTime = 0;
    bool isOnlyDay = false;
    bool isFinish = false;
    int64_t finishTime = 0;
    int64_t status = 0;
    int64_t sectionGroup = 0;  // 0 past, 1 today, 2 future, 3 finished today, -1 none of these
    int64_t sortIndex = 0;
    std::optional<std::string> tasksymbol;
    int64_t taskType = 0;  // 1 is a habit
    int64_t taskParentId = 0;
    int64_t taskIndex = 0;
    std::optional<std::string> notesJson;
    std::optional<std::string> reminderTypeList;
    int64_t reminderTime = 0;
    int64_t reminderCustomTime = 0;
    std::optional<std::string> reminderCustomTimeList;
    std::optional<std::string> reminderRingName;
    int64_t taskRingtoneType = 0;
    int64_t snoozeTime = 0;
    bool isLongReminder = false;
    bool isPriority = false;
    int64_t tempTriggerTime = 0;
    int64_t mediaListCount = 0;
    std::optional<std::string> eventID;
    std::optional<std::string> calendarColor;
    std::optional<std::string> url;
    std::optional<std::string> tplIdentify;
    std::optional<std::string> tplReminderTimeList;
    std::optional<std::string> tplReminderTimeListDone;
    std::optional<std::string> tplWeeklyString;
    int64_t tplTimes = 0;
    int64_t taskScreenLockStatus = 0;
    bool userIsSelectReminderStatus = false;

    bool operator==(const ZVWTaskValues&) const = default;
};

struct ZVWSubTaskValues {
    std::optional<std::string> subTaskText;
    bool isSubTaskFinish = false;
    int64_t index = 0;

    bool operator==(const ZVWSubTaskValues&) const = default;
};

struct ZVWRepeatConditionValues {
    int64_t repeatType = 0;  // 0 no repetition, 1 daily, 2 weekly, 3 monthly, 4 yearly, 5 hourly
    int64_t intervalCount = 0;
    bool onlyWorkDay = false;
    std::optional<std::string> repeatWeeklyString;
    int64_t endType = 0;
    int64_t endCounts = 0;
    int64_t endDate = 0;
    int64_t repeatMonthType = 0;
    bool lastDay = false;
    int64_t dayIndex = 0;
    std::optional<std::string> weekInMonth;
    bool skipTimeRangeEnabled = false;
    int64_t skipStartMinuteOfDay = 0;
    int64_t skipEndMinuteOfDay = 0;

    bool operator==(const ZVWRepeatConditionValues&) const = default;
};

struct ZVWCategoryValues {
    int64_t categoryId = 0;
    std::optional<std::string> categoryName;
    int64_t categorySortOrder = 0;
    std::optional<std::string> color;
    std::optional<std::string> iconName;
    bool isHide = false;
    int64_t status = 0;
    int64_t taskCount = 0;
    int64_t updateTime = 0;

    bool operator==(const ZVWCategoryValues&) const = default;
};

struct WatchBuriedValues {
    int64_t eventId = 0;
    std::optional<std::string> eventName;
    std::optional<std::string> eventValue;
    bool isTrackModel = false;
    int64_t status = 0;  // 0 not yet sent, 1 sent
    int64_t updateTime = 0;

    bool operator==(const WatchBuriedValues&) const = default;
};

}  // namespace quillet

namespace quillet::Platform::Store {
template <>
inline constexpr auto attributes<ZVWTaskValues> = table(
    attribute("createTime", &ZVWTaskValues::createTime), attribute("updateTime", &ZVWTaskValues::updateTime),
    attribute("title", &ZVWTaskValues::title), attribute("categoryName", &ZVWTaskValues::categoryName),
    attribute("categoryId", &ZVWTaskValues::categoryId), attribute("triggerTime", &ZVWTaskValues::triggerTime),
    attribute("isOnlyDay", &ZVWTaskValues::isOnlyDay), attribute("isFinish", &ZVWTaskValues::isFinish),
    attribute("finishTime", &ZVWTaskValues::finishTime), attribute("status", &ZVWTaskValues::status),
    attribute("sectionGroup", &ZVWTaskValues::sectionGroup), attribute("sortIndex", &ZVWTaskValues::sortIndex),
    attribute("tasksymbol", &ZVWTaskValues::tasksymbol), attribute("taskType", &ZVWTaskValues::taskType),
    attribute("taskParentId", &ZVWTaskValues::taskParentId), attribute("taskIndex", &ZVWTaskValues::taskIndex),
    attribute("notesJson", &ZVWTaskValues::notesJson), attribute("reminderTypeList", &ZVWTaskValues::reminderTypeList),
    attribute("reminderTime", &ZVWTaskValues::reminderTime),
    attribute("reminderCustomTime", &ZVWTaskValues::reminderCustomTime),
    attribute("reminderCustomTimeList", &ZVWTaskValues::reminderCustomTimeList),
    attribute("reminderRingName", &ZVWTaskValues::reminderRingName),
    attribute("taskRingtoneType", &ZVWTaskValues::taskRingtoneType),
    attribute("snoozeTime", &ZVWTaskValues::snoozeTime), attribute("isLongReminder", &ZVWTaskValues::isLongReminder),
    attribute("isPriority", &ZVWTaskValues::isPriority), attribute("tempTriggerTime", &ZVWTaskValues::tempTriggerTime),
    attribute("mediaListCount", &ZVWTaskValues::mediaListCount), attribute("eventID", &ZVWTaskValues::eventID),
    attribute("calendarColor", &ZVWTaskValues::calendarColor), attribute("url", &ZVWTaskValues::url),
    attribute("tplIdentify", &ZVWTaskValues::tplIdentify),
    attribute("tplReminderTimeList", &ZVWTaskValues::tplReminderTimeList),
    attribute("tplReminderTimeListDone", &ZVWTaskValues::tplReminderTimeListDone),
    attribute("tplWeeklyString", &ZVWTaskValues::tplWeeklyString), attribute("tplTimes", &ZVWTaskValues::tplTimes),
    attribute("taskScreenLockStatus", &ZVWTaskValues::taskScreenLockStatus),
    attribute("userIsSelectReminderStatus", &ZVWTaskValues::userIsSelectReminderStatus));

template <>
inline constexpr auto attributes<ZVWSubTaskValues> = table(attribute("subTaskText", &ZVWSubTaskValues::subTaskText),
                                                           attribute("isSubTaskFinish",
                                                                     &ZVWSubTaskValues::isSubTaskFinish),
                                                           attribute("index", &ZVWSubTaskValues::index));

template <>
inline constexpr auto attributes<ZVWRepeatConditionValues> =
    table(attribute("repeatType", &ZVWRepeatConditionValues::repeatType),
          attribute("intervalCount", &ZVWRepeatConditionValues::intervalCount),
          attribute("onlyWorkDay", &ZVWRepeatConditionValues::onlyWorkDay),
          attribute("repeatWeeklyString", &ZVWRepeatConditionValues::repeatWeeklyString),
          attribute("endType", &ZVWRepeatConditionValues::endType),
          attribute("endCounts", &ZVWRepeatConditionValues::endCounts),
          attribute("endDate", &ZVWRepeatConditionValues::endDate),
          attribute("repeatMonthType", &ZVWRepeatConditionValues::repeatMonthType),
          attribute("lastDay", &ZVWRepeatConditionValues::lastDay),
          attribute("dayIndex", &ZVWRepeatConditionValues::dayIndex),
          attribute("weekInMonth", &ZVWRepeatConditionValues::weekInMonth),
          attribute("skipTimeRangeEnabled", &ZVWRepeatConditionValues::skipTimeRangeEnabled),
          attribute("skipStartMinuteOfDay", &ZVWRepeatConditionValues::skipStartMinuteOfDay),
          attribute("skipEndMinuteOfDay", &ZVWRepeatConditionValues::skipEndMinuteOfDay));

template <>
inline constexpr auto attributes<ZVWCategoryValues> = table(
    attribute("categoryId", &ZVWCategoryValues::categoryId),
    attribute("categoryName", &ZVWCategoryValues::categoryName),
    attribute("categorySortOrder", &ZVWCategoryValues::categorySortOrder),
    attribute("color", &ZVWCategoryValues::color), attribute("iconName", &ZVWCategoryValues::iconName),
    attribute("isHide", &ZVWCategoryValues::isHide), attribute("status", &ZVWCategoryValues::status),
    attribute("taskCount", &ZVWCategoryValues::taskCount), attribute("updateTime", &ZVWCategoryValues::updateTime));

template <>
inline constexpr auto attributes<WatchBuriedValues> = table(attribute("eventId", &WatchBuriedValues::eventId),
                                                            attribute("eventName", &WatchBuriedValues::eventName),
                                                            attribute("eventValue", &WatchBuriedValues::eventValue),
                                                            attribute("isTrackModel", &WatchBuriedValues::isTrackModel),
                                                            attribute("status", &WatchBuriedValues::status),
                                                            attribute("updateTime", &WatchBuriedValues::updateTime));
}  // namespace quillet::Platform::Store

namespace quillet {

class ZVWSubTaskModel;
class ZVWRepeatConditionModel;

// One task, identified across the watch and the phone app by createTime.
class ZVWTaskModel : public Platform::Store::Object<ZVWTaskValues> {
public:
    static constexpr std::string_view entityName = "ZVWTaskModel";
    static Platform::Store::FetchRequest<ZVWTaskModel> fetchRequest() { return {}; }

    // The repeat rule; none for a task that does not repeat.
    std::shared_ptr<ZVWRepeatConditionModel> repeatCondition() const;
    void setRepeatCondition(const std::shared_ptr<ZVWRepeatConditionModel>& condition);
    // The subtasks, as a set: their order is each one's index.
    std::vector<std::shared_ptr<ZVWSubTaskModel>> subTaskList() const;
    void setSubTaskList(const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks);

    // Before every save that is not a deletion: the home-list section (sectionGroupValue within todayBounds(),
    // computed afresh), written only when it changes.
    void willSave() override;
};

class ZVWSubTaskModel : public Platform::Store::Object<ZVWSubTaskValues> {
public:
    static constexpr std::string_view entityName = "ZVWSubTaskModel";
    static Platform::Store::FetchRequest<ZVWSubTaskModel> fetchRequest() { return {}; }

    std::shared_ptr<ZVWTaskModel> parentTask() const;
    void setParentTask(const std::shared_ptr<ZVWTaskModel>& task);
};

class ZVWRepeatConditionModel : public Platform::Store::Object<ZVWRepeatConditionValues> {
public:
    static constexpr std::string_view entityName = "ZVWRepeatConditionModel";
    static Platform::Store::FetchRequest<ZVWRepeatConditionModel> fetchRequest() { return {}; }
};

class ZVWCategoryModel : public Platform::Store::Object<ZVWCategoryValues> {
public:
    static constexpr std::string_view entityName = "ZVWCategoryModel";
    static Platform::Store::FetchRequest<ZVWCategoryModel> fetchRequest() { return {}; }
};

class WatchBuriedTable : public Platform::Store::Object<WatchBuriedValues> {
public:
    static constexpr std::string_view entityName = "WatchBuriedTable";
    static Platform::Store::FetchRequest<WatchBuriedTable> fetchRequest() { return {}; }
};

// The sections of the home list, as a task's sectionGroup stores them.
enum class TaskGroup : int64_t { past = 0, today = 1, future = 2, todayCompleted = 3, other = -1 };

// Today's local day: the first second of the current calendar day and of the next one, in seconds since 1970, by
// the current calendar's day arithmetic (23 or 25 hours apart on a daylight-saving day).
struct TodayBounds {
    int64_t todayStart = 0;
    int64_t tomorrowStart = 0;
};
TodayBounds todayBounds();

// The section a task belongs to within today's bounds: an open task (or one finished without a finish time) by
// its trigger time: before today past, within today today, later future; a finished one by its finish time:
// within today [todayStart, tomorrowStart) completed today, else other.
int64_t sectionGroupValue(const ZVWTaskValues& task, int64_t todayStart, int64_t tomorrowStart);

// The model "WatchTaskModel": the five entities, their relationships, and indexes for the lookups of the merges,
// the event log and the screens. Version 1.
Platform::Store::Model watchTaskModel();

}  // namespace quillet
