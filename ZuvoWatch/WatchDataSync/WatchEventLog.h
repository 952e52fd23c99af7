#pragma once

#include <string>

#include "Platform/Store/ObjectContext.h"

// The watch's usage events: rows of the store, sent to the phone by name once a calendar day and removed a week
// after they were sent. Callers pass the view context, on the main queue.
namespace quillet {

// Records one event (unsent) and saves; a failed save is logged and the row stays for the context's next save.
void recordWatchEvent(const std::string& eventName, Platform::Store::ObjectContext& context);
// Once a day: queues {"TRACK_EVENT": "|name|name..."} for the phone with every unsent event, marks those events
// sent only once the transfer is queued, saves, notes the day in "lastWatchSyncDate" and purges.
void dailySendAndCleanIfNeeded(Platform::Store::ObjectContext& context);
// Deletes the events sent before the start of today minus seven days.
void purgeSentWatchEvents(Platform::Store::ObjectContext& context);

}  // namespace quillet
