/*
 * Plays the widget service for one request: it finds the widget by kind, prepares its intent and
 * drawing environment, calls the provider and prints the resulting entries. Reload requests,
 * analytics events and the buried-event log live outside the function, in shared objects and the
 * app group. They are therefore cleared or measured before the provider is called and collected
 * after its entries have been rendered, so that the document reports what this request caused.
 */
#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"

#include <algorithm>
#include <stdexcept>

#include "Hosts/common/IsoDate.h"
#include "Hosts/quillet-widgets/WidgetCommands.h"
#include "Platform/Analytics/AnalyticsReporter.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewJSON.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "Platform/WidgetKit/WidgetSize.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletWidgetExtension/Widgets.h"

namespace quillet::hosts {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;
using Json = nlohmann::ordered_json;

namespace {

// Both failures are invalid_argument, but the texts tell an unknown kind from a widget that lacks
// a provider, family or intent type. Callers rely on this check when they dereference those three.
WidgetKit::WidgetConfiguration widgetOfKind(const std::string& kind) {
    for (const auto& entry : Widgets().body()) {
        // The kind is optional, and an empty one equals no text, so a live activity cannot be
        // matched here.
        if (entry.configuration.kind == kind) {
            if (!entry.configuration.provider || !entry.configuration.family || !entry.configuration.intentType) {
                throw std::invalid_argument("--kind: the widget " + kind + " has no provider here");
            }
            return entry.configuration;
        }
    }
    throw std::invalid_argument("--kind: no widget of kind " + kind + " (see `list`)");
}

// The view is resolved for the given size and environment before it is printed, so both must be
// complete by the time of the call.
Json entryJSON(const WidgetKit::WidgetEntry& entry, UI::Size size, const UI::EnvironmentValues& environment) {
    // Each inner pair starts with a text, which makes the JSON library build an object here and
    // not an array.
    return {{"date", isoDateText(entry.date, Platform::Environment::current().timeZone)},
            {"view", UI::toJSON(UI::resolve(entry.view, size, environment))}};
}

}  // namespace

// Comparing with WidgetKit's own names keeps the spelling in one place. The match is exact, so
// "Accented" gives none.
std::optional<WidgetKit::WidgetRenderingMode> widgetRenderingMode(const std::string& name) {
    for (auto mode : {WidgetKit::WidgetRenderingMode::fullColor, WidgetKit::WidgetRenderingMode::accented,
                      WidgetKit::WidgetRenderingMode::vibrant}) {
        if (WidgetKit::name(mode) == name) return mode;
    }
    return std::nullopt;
}

Json widgetTimeline(ProviderRequest request, const std::string& kind, const std::optional<std::string>& configFile,
                    WidgetKit::WidgetRenderingMode renderingMode) {
    // The provider's call and the rendering of its entries are one request of the extension.
    Platform::RequestScope requestScope;
    auto configuration = widgetOfKind(kind);
    // The intent is created before anything shared is cleared, so an unusable archive or an
    // unknown intent type throws without discarding pending requests or events.
    auto intent = configurationIntent(*configuration.intentType, configFile);
    if (!intent) throw std::invalid_argument("--kind: the widget " + kind + " has an unknown intent");
    const auto family = *configuration.family;
    // A family without a known size falls back to a default Size instead of failing the request.
    const auto size = WidgetKit::widgetSize(family).value_or(UI::Size{});
    auto environment = UI::EnvironmentValues::fromEnvironment();
    // The family and rendering mode are laid over the values taken from the current environment,
    // and must be set before the first entry is resolved.
    environment.set<WidgetKit::WidgetFamilyKey>(family);
    environment.set<WidgetKit::WidgetRenderingModeKey>(renderingMode);
    // Placeholder and snapshot requests count as previews; only a timeline request does not.
    const WidgetKit::TimelineProviderContext context{
        .family = family, .displaySize = size, .isPreview = request != ProviderRequest::timeline};

    auto& center = WidgetKit::WidgetCenter::shared();
    // The returned requests are dropped on purpose: anything pending from earlier work in this
    // process would otherwise be listed as a reload of this request. The analytics events are
    // emptied for the same reason.
    center.takeRequests();
    auto& analytics = Platform::Analytics::Reporter::shared();
    analytics.takeEvents();
    // The buried-event log is stored and not emptied here, so its length before the call marks
    // where this request's events begin.
    const size_t eventsBefore = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).size();
    Json entries = Json::array();
    Json after = nullptr;
    const auto& provider = *configuration.provider;
    switch (request) {
        case ProviderRequest::placeholder:
            entries.push_back(entryJSON(provider.placeholder(context), size, environment));
            break;
        case ProviderRequest::snapshot:
            // The callback writes to locals by reference, so the provider has to call it before
            // getSnapshot returns. If it is not called, the entries stay an empty array.
            provider.getSnapshot(*intent, context, [&](WidgetKit::WidgetEntry entry) {
                entries.push_back(entryJSON(entry, size, environment));
            });
            break;
        case ProviderRequest::timeline:
            provider.getTimeline(*intent, context, [&](WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline) {
                for (const auto& entry : timeline.entries) entries.push_back(entryJSON(entry, size, environment));
                // Only an "after" policy with a date yields a text; with another policy "after" is
                // printed as null.
                if (timeline.policy.kind == WidgetKit::ReloadPolicy::Kind::after && timeline.policy.date) {
                    after = isoDateText(*timeline.policy.date, Platform::Environment::current().timeZone);
                }
            });
            break;
    }
    Json reloads = Json::array();
    // A request without a kind is kept as null, in its place in the order, and stands for a reload
    // of all widgets.
    for (const auto& reload : center.takeRequests()) reloads.push_back(reload.kind ? Json(*reload.kind) : Json());
    // The log only grows here, so the events past the earlier length are this request's.
    Json events = Json::array();
    auto log = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    // With 5 events before and 7 now, indexes 5 and 6 are printed. The minimum keeps the start
    // within the log: were it down to 3 events, the loop would print none.
    for (size_t i = std::min(eventsBefore, log.size()); i < log.size(); ++i) {
        events.push_back(Platform::JSON::encode(log[i]));
    }
    Json reported = Json::array();
    for (const auto& event : analytics.takeEvents()) {
        reported.push_back({{"name", event.name}, {"parameters", event.parameters}});
    }
    // The keys print in the order written here. The double braces around "after" matter: they make
    // an object with one key, where single braces would make a two-element array.
    return {{"entries", std::move(entries)},
            {"policy", {{"after", std::move(after)}}},
            {"reloads", std::move(reloads)},
            {"events", std::move(events)},
            {"analytics", std::move(reported)}};
}

}  // namespace quillet::hosts
