/*
 * Stores named events in a local table and passes them to the phone in a daily run.
 * recordWatchEvent adds a row; dailySendAndCleanIfNeeded joins the unsent names into one transfer,
 * marks the rows as sent, stores the date and has purgeSentWatchEvents delete old sent rows. Store
 * errors are caught and logged, so callers do not learn of them. A run that stops early leaves the
 * date unset, and the next call tries again.
 */
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "ZuvoWatch/WatchDataSync/DateFormatterManager.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

namespace {

using Platform::Console::log;

// Seven days in seconds: 7 * 86400.
constexpr int64_t kSentEventLifetime = 604800;

}  // namespace

void recordWatchEvent(const std::string& eventName, Platform::Store::ObjectContext& context) {
    auto row = context.insert<WatchBuriedTable>();
    row->update([&](WatchBuriedValues& v) {
        v.eventName = eventName;
        v.eventId = roundedNowSeconds();
        v.updateTime = roundedNowSeconds();
    });
    try {
        context.save();
    } catch (const Platform::Error& e) {
        log("❌ 保存 WatchBuriedTable 失败: " + e.description);
    }
}

void dailySendAndCleanIfNeeded(Platform::Store::ObjectContext& context) {
    auto defaults = watchStandardDefaults();
    auto now = Platform::Environment::current().now();
    if (auto last = defaults->object(kLastWatchSyncDateKey)) {
        // A stored value that is not a date counts as no earlier run.
        if (const auto* date = last->get<Platform::Date>(); date && Platform::Calendar::current().isDate(*date, now)) {
            return;
        }
    }
    std::vector<std::shared_ptr<WatchBuriedTable>> unsent;
    try {
        auto request = WatchBuriedTable::fetchRequest();
        request.predicate = Platform::Store::key("status") == 0;
        unsent = context.fetch(request);
    } catch (const Platform::Error& e) {
        log("❌ dailySendAndCleanIfNeeded 出错：" + e.description);
        return;
    }
    std::string names;
    // The bar goes before each name: "a" and "b" give "|a|b". Without rows the text is empty and
    // is still transferred.
    for (const auto& row : unsent) names += "|" + row->values().eventName.value_or("");
    // The rows count as sent only once the phone's transfer holds their names.
    if (!transferUserInfoToPhone({{"TRACK_EVENT", names}})) {
        log("❌ dailySendAndCleanIfNeeded 出错：the events could not be queued for the phone");
        return;
    }
    for (const auto& row : unsent) {
        row->update([](WatchBuriedValues& v) {
            // Moves to the time of sending, so the seven days of keeping run from there and not
            // from the recording.
            v.status = 1;
            v.updateTime = roundedNowSeconds();
        });
    }
    try {
        context.save();
    } catch (const Platform::Error& e) {
        log("❌ dailySendAndCleanIfNeeded 出错：" + e.description);
        return;
    }
    // Set after the save has succeeded. It holds the time read at the start, so a run across
    // midnight counts for the day it began.
    defaults->set(kLastWatchSyncDateKey, now);
    log("✅ 已发送 " + std::to_string(unsent.size()) + " 条埋点到手机");
    purgeSentWatchEvents(context);
}

void purgeSentWatchEvents(Platform::Store::ObjectContext& context) {
    int64_t cutoff = DateFormatterManager::startOfToday().seconds() - kSentEventLifetime;
    try {
        auto request = WatchBuriedTable::fetchRequest();
        // The comparison is strict: with today starting at 1000000 the cutoff is 395200, and a row
        // updated at exactly 395200 stays.
        request.predicate = Platform::Store::key("status") == 1 && Platform::Store::key("updateTime") < cutoff;
        auto sent = context.fetch(request);
        for (const auto& row : sent) context.deleteObject(row);
        context.save();
        log("🧹 清除 " + std::to_string(sent.size()) + " 条 7 天前已发送数据");
    } catch (const Platform::Error& e) {
        log("❌ 清理出错：" + e.description);
    }
}

}  // namespace quillet
