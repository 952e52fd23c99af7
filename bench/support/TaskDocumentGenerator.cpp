#include "bench/support/TaskDocumentGenerator.h"

#include <random>

namespace quillet::bench {

namespace {

const char* const kTitles[] = {
    "Call mum",
    "Buy oat milk and bread",
    "Prepare the quarterly review slides for Monday",
    "Gym",
    "整理房间",
    "给客户回邮件并确认下周的会议时间",
    "Water the plants on the balcony",
    "Read 20 pages",
    "Renew passport (appointment at 10:30, bring two photos)",
    "Pay the electricity bill",
};
const char* const kCategories[] = {"Work", "Personal", "Shopping", "Health", "学习"};
const char* const kColors[] = {"#1479FF", "#FF6B6B", "#34C759", "#FF9F0A", "#AF52DE"};

size_t stringBytes(const std::string& s) {
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}
size_t stringBytes(const std::optional<std::string>& s) {
    return s ? stringBytes(*s) : 0;
}

}  // namespace

ZVWidgetArrModel generatedTaskDocument(int count, int64_t today) {
    std::mt19937_64 random(static_cast<uint64_t>(count));
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    ZVWidgetArrModel document{.schemaVersion = 3};
    document.widgetModelArr.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ZVWidgetModel row;
        row.title = kTitles[pick(10)];
        row.createTime = (today - 86400LL * pick(400)) * 1000 + pick(1000);
        row.updateTime = today - pick(86400);
        row.taskIndex = i;
        row.tasksymbol = "Flag_" + std::to_string(pick(6));
        row.isPriority = pick(8) == 0;
        if (pick(10) < 7) {
            int category = pick(5);
            row.categoryName = kCategories[category];
            row.categoryColor = kColors[category];
        }
        if (pick(10) < 8) {
            row.triggerTime = today + 3600LL * (pick(24 * 30) - 24 * 3);
            row.isOnlyDay = pick(4) == 0;
        }
        if (pick(4) == 0) {
            row.repeatType = 1 + pick(5);
            row.tmptriggerTime = today + 3600LL * pick(24);
        }
        if (pick(10) == 0) {
            row.taskType = 1;
            row.tplIdentify = "habit_read";
        }
        if (pick(20) == 0) {
            row.eventID = "EV-" + std::to_string(row.createTime);
            row.calendarColor = "#5856D6";
            row.isLocalCalendarEvent = true;
        }
        if (pick(5) == 0) {
            row.isFinish = true;
            row.finishTime = today + pick(3600 * 12);
        }
        row.dayTotalCount = pick(12);
        document.widgetModelArr.push_back(std::move(row));
    }
    for (int day = 0; day < 30; ++day) {
        std::string key = "202603" + std::string(day + 1 < 10 ? "0" : "") + std::to_string(day + 1);
        document.dayTotalCounts[key] = pick(count / 10 + 1);
        document.dayCompletedCounts[key] = pick(count / 20 + 1);
    }
    return document;
}

size_t recordBytes(const ZVWidgetArrModel& document) {
    size_t bytes = sizeof(ZVWidgetArrModel) + document.widgetModelArr.size() * sizeof(ZVWidgetModel);
    for (const auto& row : document.widgetModelArr) {
        bytes += stringBytes(row.title) + stringBytes(row.categoryName) + stringBytes(row.categoryColor) +
                 stringBytes(row.tplIdentify) + stringBytes(row.tasksymbol) + stringBytes(row.eventID) +
                 stringBytes(row.calendarColor);
    }
    // Map nodes: key, value and the tree links.
    constexpr size_t kNode = sizeof(std::string) + sizeof(int64_t) + 32;
    bytes += (document.dayTotalCounts.size() + document.dayCompletedCounts.size()) * kNode;
    return bytes;
}

}  // namespace quillet::bench
