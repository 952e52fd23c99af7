#pragma once

#include <functional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "Platform/Intents/Intent.h"
#include "Platform/UI/Geometry.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/WidgetFamily.h"

namespace quillet::Platform::WidgetKit {

// What the widget service tells a provider about the place it asks for.
struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    UI::Size displaySize;
    bool isPreview = false;
};

// A timeline entry with its view (WidgetEntry.h).
struct WidgetEntry;

// A widget's provider seen by the widget service, whatever its entry and intent types: placeholder, snapshot
// and timeline, each handing over entries with their views. The completions run before the call returns.
class TimelineProvider {
public:
    virtual ~TimelineProvider() = default;
    // The type name of the configuration intent the provider expects.
    virtual std::string intentType() const = 0;
    virtual WidgetEntry placeholder(const TimelineProviderContext& context) const = 0;
    // Throws std::invalid_argument when the intent is not of intentType().
    virtual void getSnapshot(const Intents::Intent& configuration, const TimelineProviderContext& context,
                             const std::function<void(WidgetEntry)>& completion) const = 0;
    virtual void getTimeline(const Intents::Intent& configuration, const TimelineProviderContext& context,
                             const std::function<void(Timeline<WidgetEntry>)>& completion) const = 0;
};

}  // namespace quillet::Platform::WidgetKit
