/*
 * Checks the type-erasing provider against a small one with fixed dates and counts. In the first
 * test the provider, the content closure and the completion write to one log, which shows the
 * order in which they run. The second test hands over an intent of another class and expects it to
 * be refused.
 */
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "Platform/WidgetKit/TimelineProvider.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::WidgetKit {
namespace {

class CountIntent : public Intents::Intent {
public:
    static constexpr const char* kTypeName = "CountIntent";
    std::string typeName() const override { return kTypeName; }
    std::span<const Intents::ParameterDefinition> parameterDefinitions() const override { return {}; }
    std::unique_ptr<Intents::Intent> clone() const override { return std::make_unique<CountIntent>(*this); }
};

struct CountEntry {
    Date date;
    int count = 0;
};

// Each call uses its own counts (placeholder 0, snapshot 1, timeline 2 and 3), so the text of a
// view tells which call and entry it came from.
struct CountProvider {
    using Intent = CountIntent;
    using Entry = CountEntry;
    // Not owned: the log must outlive the provider. Through the pointer the const methods can
    // still append to it.
    std::vector<std::string>* log;

    Entry placeholder(const TimelineProviderContext&) const { return {Date{1}, 0}; }
    void getSnapshot(const Intent&, const TimelineProviderContext&, const std::function<void(Entry)>& done) const {
        done({Date{2}, 1});
    }
    void getTimeline(const Intent&, const TimelineProviderContext&,
                     const std::function<void(Timeline<Entry>)>& done) const {
        done({.entries = {{Date{3}, 2}, {Date{4}, 3}}, .policy = ReloadPolicy::after(Date{5})});
        // Written once the completion has returned, so its place in the log proves that the
        // completion ran inside getTimeline.
        log->push_back("after completion");
    }
};

TEST(TimelineProvider, ErasedEntriesCarryTheirContentViews) {
    std::vector<std::string> log;
    auto provider = makeIntentTimelineProvider(CountProvider{&log}, [&](const CountEntry& entry) {
        log.push_back("content " + std::to_string(entry.count));
        return UI::Text(std::to_string(entry.count));
    });
    EXPECT_EQ(provider->intentType(), "CountIntent");
    EXPECT_EQ(UI::textOf(provider->placeholder({}).view), "0");

    CountIntent intent;
    Timeline<WidgetEntry> timeline;
    provider->getTimeline(intent, {}, [&](Timeline<WidgetEntry> t) {
        log.push_back("completion");
        // The completion has run by the time getTimeline returns, so the checks below read the
        // result without waiting.
        timeline = std::move(t);
    });
    ASSERT_EQ(timeline.entries.size(), 2u);
    EXPECT_EQ(timeline.entries[1].date, Date{4});
    EXPECT_EQ(UI::textOf(timeline.entries[1].view), "3");
    EXPECT_EQ(timeline.policy, ReloadPolicy::after(Date{5}));
    // The placeholder call above logs "content 0", then the two timeline entries log 2 and 3
    // before the completion gets them. There is no "content 1" because no snapshot is requested.
    EXPECT_EQ(log, (std::vector<std::string>{"content 0", "content 2", "content 3", "completion", "after completion"}));
}

TEST(TimelineProvider, RefusesAnotherIntentType) {
    std::vector<std::string> log;
    auto provider = makeIntentTimelineProvider(CountProvider{&log}, [](const CountEntry&) { return UI::EmptyView(); });
    // Derives from the intent base but not from CountIntent, so it passes the compiler and fails
    // only the cast at run time.
    struct Unrelated : Intents::Intent {
        std::string typeName() const override { return "Unrelated"; }
        std::span<const Intents::ParameterDefinition> parameterDefinitions() const override { return {}; }
        std::unique_ptr<Intents::Intent> clone() const override { return std::make_unique<Unrelated>(*this); }
    } unrelated;
    EXPECT_THROW(provider->getSnapshot(unrelated, {}, [](WidgetEntry) {}), std::invalid_argument);
}

}  // namespace
}  // namespace quillet::Platform::WidgetKit
