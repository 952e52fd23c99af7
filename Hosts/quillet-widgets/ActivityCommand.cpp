/*
 * Builds the live activity's views from coded values read from disk, resolves them and returns
 * them as JSON. The state, and the attributes if given, are read first; then the bundle's provider
 * decodes them into a presentation. Each view is resolved for the space it gets and its links are
 * gathered on the way, so the order of the resolve calls decides the order of the listed links.
 * Input that cannot be read or decoded ends in std::invalid_argument.
 */
#include "Hosts/quillet-widgets/ActivityCommand.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Platform/ActivityKit/ActivityCoding.h"
#include "Platform/Foundation/Files.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewJSON.h"
#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/ActivityConfiguration.h"
#include "QuilletWidgetExtension/Widgets.h"

namespace quillet::hosts {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;
using Json = nlohmann::ordered_json;

namespace {

std::string readCodedValue(const std::string& option, const std::string& path) {
    const auto limit = Platform::ActivityKit::kMaxCodedBytes;
    auto bytes = Platform::Files::readCapped(path, limit);
    if (!bytes) {
        throw std::invalid_argument(option + ": cannot read " + path + " (missing, unreadable or larger than " +
                                    std::to_string(limit) + " bytes)");
    }
    return *bytes;
}

// Takes the first bundle entry that carries an activity provider. Which entries there are depends
// on the system version, so there may be none.
std::shared_ptr<const WidgetKit::ActivityConfiguration> liveActivity() {
    for (const auto& entry : quillet::Widgets().body()) {
        if (entry.configuration.activityProvider) return entry.configuration.activityProvider;
    }
    throw std::invalid_argument("the widget bundle offers no live activity on this system version");
}

Json colorJSON(const std::optional<UI::Color>& color) {
    if (!color) return nullptr;
    return {{"red", color->red}, {"green", color->green}, {"blue", color->blue}, {"alpha", color->alpha}};
}

// Keeps the first occurrence and drops later ones, so the list stays in the order in which links
// were found.
void addLink(std::vector<std::string>& links, const std::string& link) {
    if (std::find(links.begin(), links.end(), link) == links.end()) links.push_back(link);
}

// The deep links of a resolved tree: links and widget URLs, depth first.
void collectLinks(const UI::View& root, std::vector<std::string>& links) {
    auto add = [&](const std::string& link) { addLink(links, link); };
    auto linked = [](const UI::View& view) {
        return view.kind() == UI::ViewKind::Link || view.modifier<UI::Modifiers::WidgetURL>().has_value();
    };
    for (const auto& view : UI::findAll(root, linked)) {
        // One view can carry both: a widget URL set on a Link is listed before the Link's own
        // destination.
        if (auto url = view.modifier<UI::Modifiers::WidgetURL>()) add(url->url);
        if (const auto* link = view.as<UI::LinkOptions>()) add(link->destination);
    }
}

}  // namespace

Json activityPresentation(const std::string& stateFile, const std::optional<std::string>& attributesFile) {
    const auto state = readCodedValue("--state", stateFile);
    std::optional<std::string> attributes;
    if (attributesFile) attributes = readCodedValue("--attributes", *attributesFile);

    WidgetKit::ActivityPresentation presentation;
    // Only the decoding error is translated, so that callers meet one exception type for bad
    // input; liveActivity's own std::invalid_argument passes through unchanged.
    try {
        presentation = liveActivity()->presentation(attributes, state);
    } catch (const Platform::ActivityKit::DecodingError& error) {
        throw std::invalid_argument(error.what());
    }

    // The space the lock screen and the island give the views on the device; none of them reads its size.
    const double width = UI::screenSize().width;
    const UI::Size banner{width - 24, 160}, compact{62, 36}, minimal{36, 36};
    const auto environment = UI::EnvironmentValues::fromEnvironment();
    std::vector<std::string> links;
    // Links are taken from the resolved tree, not from the view passed in, so they match the JSON
    // made from the same tree.
    auto resolved = [&](const UI::View& view, UI::Size size) {
        auto tree = UI::resolve(view, size, environment);
        collectLinks(tree, links);
        return UI::toJSON(tree);
    };

    Json lockScreen = resolved(presentation.lockScreen, banner);
    const auto& island = presentation.dynamicIsland;
    // The island's own URL goes in after the lock screen's links and before those of its regions.
    if (island.widgetURL) addLink(links, *island.widgetURL);
    Json expanded = Json::object();
    for (const auto& region : island.expanded) {
        expanded[std::string(WidgetKit::name(region.position))] = resolved(region.content, banner);
    }
    // The elements of a braced list are evaluated from left to right, so the links of
    // compactLeading are added before those of compactTrailing and minimal.
    Json dynamicIsland = {{"expanded", std::move(expanded)},
                          {"compactLeading", resolved(island.compactLeading, compact)},
                          {"compactTrailing", resolved(island.compactTrailing, compact)},
                          {"minimal", resolved(island.minimal, minimal)},
                          {"keylineTint", colorJSON(island.keylineTint)}};
    return {{"lockScreen", std::move(lockScreen)},
            {"dynamicIsland", std::move(dynamicIsland)},
            {"links", std::move(links)}};
}

}  // namespace quillet::hosts
