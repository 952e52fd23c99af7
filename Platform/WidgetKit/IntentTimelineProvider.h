/*
 * Lets a caller that knows only TimelineProvider drive a provider written for its own intent and
 * entry types. A request arrives with a base-class intent, which is checked and cast before the
 * typed provider sees it. The entries that come back are each paired with the view the content
 * closure builds, then handed to the caller's completion. The object holds just the provider and
 * the closure, and its methods are const.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Platform/Intents/Intent.h"
#include "Platform/UI/View.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetEntry.h"

namespace quillet::Platform::WidgetKit {

// Erases a typed intent provider with the widget's content closure. Provider declares `using Intent`,
// `using Entry` (with a `date`), and
//   Entry placeholder(const TimelineProviderContext&) const;
//   void getSnapshot(const Intent&, const TimelineProviderContext&, std::function<void(Entry)>) const;
//   void getTimeline(const Intent&, const TimelineProviderContext&, std::function<void(Timeline<Entry>)>) const;
template <typename Provider>
class IntentTimelineProvider final : public TimelineProvider {
public:
    using Intent = typename Provider::Intent;
    using Entry = typename Provider::Entry;
    using Content = std::function<UI::View(const Entry&)>;

    IntentTimelineProvider(Provider provider, Content content)
        : provider_(std::move(provider)), content_(std::move(content)) {}

    std::string intentType() const override { return Intent::kTypeName; }

    WidgetEntry placeholder(const TimelineProviderContext& context) const override {
        return erase(provider_.placeholder(context));
    }
    void getSnapshot(const Intents::Intent& configuration, const TimelineProviderContext& context,
                     const std::function<void(WidgetEntry)>& completion) const override {
        // The callback captures the completion by reference, so the provider must call it before
        // getSnapshot returns and must not store it. The intent is cast first, so a wrong one
        // throws before the provider runs.
        provider_.getSnapshot(typed(configuration), context, [&](Entry entry) { completion(erase(entry)); });
    }
    void getTimeline(const Intents::Intent& configuration, const TimelineProviderContext& context,
                     const std::function<void(Timeline<WidgetEntry>)>& completion) const override {
        provider_.getTimeline(typed(configuration), context, [&](Timeline<Entry> timeline) {
            Timeline<WidgetEntry> erased{.policy = timeline.policy};
            // Every view is built, in entry order, before the completion runs once with the whole
            // timeline. No entries gives an empty timeline that still carries its policy.
            for (const auto& entry : timeline.entries) erased.entries.push_back(erase(entry));
            completion(std::move(erased));
        });
    }

private:
    WidgetEntry erase(const Entry& entry) const { return {entry.date, content_(entry)}; }
    // Returns a reference into the caller's configuration, not a copy. The pointer form of
    // dynamic_cast gives null on a mismatch, which becomes an exception naming the expected type.
    static const Intent& typed(const Intents::Intent& configuration) {
        const auto* intent = dynamic_cast<const Intent*>(&configuration);
        if (!intent) throw std::invalid_argument("the provider expects " + std::string(Intent::kTypeName));
        return *intent;
    }

    Provider provider_;
    Content content_;
};

// Provider is deduced from the first argument alone, so a plain lambda can be passed as the
// content and converts to the std::function.
template <typename Provider>
std::shared_ptr<const TimelineProvider> makeIntentTimelineProvider(
    Provider provider, typename IntentTimelineProvider<Provider>::Content content) {
    return std::make_shared<IntentTimelineProvider<Provider>>(std::move(provider), std::move(content));
}

}  // namespace quillet::Platform::WidgetKit
