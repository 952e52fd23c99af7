/*
 * Describes the widget bundle as JSON and builds the configuration intent that a widget's provider
 * receives. The intent type printed for a widget is the same value that configurationIntent takes
 * to create its intent.
 */
#include "Hosts/quillet-widgets/WidgetCommands.h"

#include "Hosts/common/ConfigurationArchive.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/Widgets.h"

namespace quillet::hosts {

nlohmann::ordered_json widgetList() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& entry : Widgets().body()) {
        const auto& config = entry.configuration;
        nlohmann::ordered_json item;
        item["type"] = entry.type;
        // An absent kind becomes JSON null, so the key is present in each item; the intent below
        // follows the same rule.
        item["kind"] = config.kind ? nlohmann::ordered_json(*config.kind) : nullptr;
        item["family"] = config.family ? std::string(Platform::WidgetKit::name(*config.family)) : "liveActivity";
        item["intent"] = config.intentType ? nlohmann::ordered_json(*config.intentType) : nullptr;
        list.push_back(item);
    }
    return list;
}

std::unique_ptr<Platform::Intents::Intent> configurationIntent(const std::string& intentType,
                                                               const std::optional<std::string>& configFile) {
    auto intent = makeConfigurationIntent(intentType);
    // With an unknown type the archive is not read at all, so the caller gets null even if the
    // file is unusable too.
    if (intent && configFile) applyConfigurationArchive(*intent, *configFile);
    return intent;
}

}  // namespace quillet::hosts
