/*
 * Builds benchmark documents from a random generator seeded with the row count, and estimates the
 * memory a general document takes. Both generators draw through a local pick that advances one
 * sequence, so adding, removing or moving a draw changes the values that follow it. Times are laid
 * out around the caller's today. In the month documents a task goes either to the source or to a
 * bucket, and the bucket's counts are raised from that same task.
 */
#include "bench/support/TaskDocumentGenerator.h"

#include <random>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"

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

// Heap bytes only: libstdc++ keeps up to 15 characters inside the string object, which sizeof
// already covers. A capacity of 15 gives 0, and one of 30 gives 31 with the terminator.
size_t stringBytes(const std::string& s) {
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}
size_t stringBytes(const std::optional<std::string>& s) {
    return s ? stringBytes(*s) : 0;
}

}  // namespace

ZVWidgetArrModel generatedTaskDocument(int count, int64_t today) {
    std::mt19937_64 random(static_cast<uint64_t>(count));
    // Gives 0 to n - 1. n must be at least 1, as the remainder by zero is undefined.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    ZVWidgetArrModel document{.schemaVersion = 3};
    std::vector<ZVWidgetModel> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ZVWidgetModel row;
        row.title = kTitles[pick(10)];
        // createTime is in milliseconds, with a random part below one second, while updateTime and
        // triggerTime are in seconds.
        row.createTime = (today - 86400LL * pick(400)) * 1000 + pick(1000);
        row.updateTime = today - pick(86400);
        row.taskIndex = i;
        row.tasksymbol = "Flag_" + std::to_string(pick(6));
        row.isPriority = pick(8) == 0;
        if (pick(10) < 7) {
            int category = pick(5);
            // One index picks both name and colour, so kCategories and kColors have to keep the
            // same length and order: 2 gives "Shopping" with "#34C759".
            row.categoryName = kCategories[category];
            row.categoryColor = kColors[category];
        }
        if (pick(10) < 8) {
            // Whole hours from 72 before today to 647 after it, since pick(720) ends at 719.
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
        rows.push_back(std::move(row));
    }
    document.widgetModelArr = std::move(rows);
    for (int day = 0; day < 30; ++day) {
        // Keys run from 20260301 to 20260330 whatever today is; day 8 gives "09" with the padding
        // and day 9 gives "10" without it.
        std::string key = "202603" + std::string(day + 1 < 10 ? "0" : "") + std::to_string(day + 1);
        // These counts are drawn at random, not added up from the rows. The + 1 keeps pick's
        // argument above zero for small documents: a count of 5 gives pick(1), which is 0.
        document.dayTotalCounts[key] = pick(count / 10 + 1);
        document.dayCompletedCounts[key] = pick(count / 20 + 1);
    }
    return document;
}

size_t recordBytes(const ZVWidgetArrModel& document) {
    // Rows are counted by size, so spare vector capacity is left out, whereas stringBytes goes by
    // each string's capacity.
    size_t bytes = sizeof(ZVWidgetArrModel) + document.widgetModelArr.size() * sizeof(ZVWidgetModel);
    for (const auto& row : document.widgetModelArr) {
        bytes += stringBytes(row.title) + stringBytes(row.categoryName) + stringBytes(row.categoryColor) +
                 stringBytes(row.tplIdentify) + stringBytes(row.tasksymbol) + stringBytes(row.eventID) +
                 stringBytes(row.calendarColor);
    }
    // Map nodes: key, value and the tree links.
    constexpr size_t kNode = sizeof(std::string) + sizeof(int64_t) + 32;
    // The eight-character date keys fit inside their string objects, so a node needs no extra heap
    // bytes for its key.
    bytes += (document.dayTotalCounts.size() + document.dayCompletedCounts.size()) * kNode;
    return bytes;
}

Month33002Documents generatedMonth33002Documents(int count, int64_t today) {
    // The factor gives a different sequence from generatedTaskDocument's for the same non-zero
    // count.
    std::mt19937_64 random(static_cast<uint64_t>(count) * 33002);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    const auto& zone = Platform::Environment::current().timeZone;
    auto key = [&](int64_t time, const char* pattern) {
        return Platform::DateFormat::format(Platform::Date{double(time)}, pattern, "en_US_POSIX", zone);
    };
    Month33002Documents documents;
    documents.source.updateTime = today;
    for (int i = 0; i < count; ++i) {
        ZVWidgetMonth33002TaskModel task;
        task.title = kTitles[pick(10)];
        task.createTime = (today - 86400LL * pick(400)) * 1000 + pick(1000);
        task.updateTime = today - pick(86400);
        task.taskIndex = i;
        if (pick(10) < 7) {
            int category = pick(5);
            task.categoryName = kCategories[category];
            task.categoryColor = kColors[category];
        }
        task.isFinish = pick(5) == 0;
        if (pick(10) == 0) {
            task.triggerTime = today - 86400LL * pick(400) + 60LL * pick(24 * 60);
            // Cases out of 20 set the weights: 6 for type 1, 5 for type 2, 4 for type 3 by day, 2
            // each for types 4 and 5, and the one value left, 19, for the text rule in default.
            switch (pick(20)) {
                case 0:
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                    task.repeatType = 1;
                    task.repeatIntervalCount = 1 + pick(3);
                    task.repeatOnlyWorkDay = pick(4) == 0;
                    break;
                case 6:
                case 7:
                case 8:
                case 9:
                case 10:
                    task.repeatType = 2;
                    // The two numbers are drawn separately, so the same one can come twice, as in
                    // "3,3".
                    task.repeatWeeklyString = std::to_string(1 + pick(7)) + "," + std::to_string(1 + pick(7));
                    break;
                case 11:
                case 12:
                case 13:
                case 14:
                    task.repeatType = 3;
                    // Stops at 28, a day that every month has.
                    task.repeatDayIndex = 1 + pick(28);
                    break;
                case 15:
                case 16:
                    task.repeatType = 4;
                    break;
                case 17:
                case 18:
                    task.repeatType = 5;
                    task.repeatIntervalCount = 1 + pick(4);
                    task.repeatSkipTimeRangeEnabled = pick(2) == 0;
                    break;
                default:
                    task.repeatType = 3;
                    task.repeatWeekInMonth = "local:v1:chinese:4663:1:" + std::to_string(1 + pick(29)) + ":0";
                    break;
            }
            if (pick(5) == 0) {
                task.repeatEndType = 2;
                task.repeatEndCounts = 5 + pick(300);
            }
            // A repeating task ends here: it joins no bucket and raises no day count. The continue
            // also keeps the moved-from task from being used below.
            documents.source.repeatTasks.push_back(std::move(task));
            continue;
        }
        // Whole hours from 4680 before today to 4679 after it, which is about 195 days each way.
        task.triggerTime = today + 3600LL * (pick(24 * 390) - 24 * 195);
        task.isOnlyDay = pick(4) == 0;
        auto day = key(task.triggerTime, "yyyyMMdd");
        // The day key's first six characters name the month, so "20260315" goes to bucket
        // "202603". The first task of a month creates its bucket, and later ones set the same
        // header values again.
        auto& bucket = documents.buckets[day.substr(0, 6)];
        bucket.schemaVersion = 2;
        bucket.updateTime = today;
        bucket.monthKey = day.substr(0, 6);
        // The counts read the task's category and finished state, so they must come before the
        // move into the bucket. A finished task raises the totals but not the unfinished counts.
        ++bucket.dayTotalCounts[day];
        if (task.categoryName) ++bucket.categoryDayTotalCounts[*task.categoryName][day];
        if (!task.isFinish) {
            ++bucket.unfinishedDayTotalCounts[day];
            if (task.categoryName) ++bucket.categoryUnfinishedDayTotalCounts[*task.categoryName][day];
        }
        bucket.tasks.push_back(std::move(task));
    }
    // Runs once all buckets exist; the map's order lists the month keys ascending.
    for (const auto& [month, bucket] : documents.buckets) documents.source.bucketKeys.push_back(month);
    return documents;
}

}  // namespace quillet::bench
