/*
 * Runs one app intent by name and reports its result, its error and the widget reloads it asked
 * for. The name first gives a prototype, whose declared parameters serve to check and convert the
 * key=value texts; the intent that runs is then made from the converted values. Unknown names and
 * unusable parameters throw before anything is performed, while a Platform::Error from the intent
 * itself becomes part of the output.
 */
#include "Hosts/quillet-widgets/PerformCommand.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetCompletionIntents.h"
#include "QuilletCore/WidgetDataLayer/Configuration/SystemAppIntents.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SwitchIntents.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarIntents.h"
#include "QuilletWidgetExtension/TaskRowCells/TaskRowIntents.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateIntents.h"

namespace quillet::hosts {

namespace {

namespace AppIntents = Platform::AppIntents;

// The registry is shared by the whole process, so the intents are registered once however often
// performIntent is called, even from several threads.
AppIntents::IntentRegistry& widgetExtensionRegistry() {
    static std::once_flag once;
    auto& registry = AppIntents::IntentRegistry::shared();
    std::call_once(once, [&] { registerWidgetExtensionAppIntents(registry); });
    return registry;
}

AppIntents::Parameters parseParameters(const AppIntents::AppIntent& prototype, const std::vector<std::string>& texts) {
    AppIntents::Parameters parameters;
    auto declared = prototype.parameterDescriptions();
    for (const auto& text : texts) {
        // The split is at the first equals sign, so a=b=c gives the name a and the value b=c.
        auto equals = text.find('=');
        if (equals == std::string::npos) throw std::invalid_argument("--param needs key=value: " + text);
        auto name = text.substr(0, equals);
        auto it = std::find_if(declared.begin(), declared.end(), [&](const auto& d) { return d.name == name; });
        if (it == declared.end()) throw std::invalid_argument(prototype.typeName() + " has no parameter " + name);
        if (parameters.count(name)) throw std::invalid_argument("--param " + name + " is given twice");
        auto value = AppIntents::parseParameterValue(std::string_view(text).substr(equals + 1), it->type);
        if (!value) throw std::invalid_argument("unusable value for " + name + ": " + text.substr(equals + 1));
        parameters[name] = std::move(*value);
    }
    return parameters;
}

}  // namespace

void registerWidgetExtensionAppIntents(AppIntents::IntentRegistry& registry) {
    registerSystemAppIntents(registry);
    registerWidgetCompletionIntents(registry);
    registerWeekDateIntents(registry);
    registerTaskRowIntents(registry);
    registerMonthCalendarIntents(registry);
    registerV394SwitchIntents(registry);
}

nlohmann::ordered_json performIntent(const std::string& intentName, const std::vector<std::string>& parameters) {
    auto& registry = widgetExtensionRegistry();
    auto prototype = registry.make({intentName, {}});
    if (!prototype) throw std::invalid_argument("unknown app intent " + intentName);
    auto intent = registry.make({intentName, parseParameters(*prototype, parameters)});

    auto& center = Platform::WidgetKit::WidgetCenter::shared();
    // Drops requests left over from earlier work in this process, so that the reloads listed below
    // belong to this intent.
    center.takeRequests();
    nlohmann::ordered_json output;
    output["result"] = nullptr;
    output["error"] = nullptr;
    try {
        // The intent is one request of the extension.
        Platform::RequestScope request;
        auto result = intent->perform();
        // An empty object marks success without a URL; after an error from perform, result stays
        // null.
        output["result"] = nlohmann::ordered_json::object();
        if (result.openURL) output["result"]["openURL"] = *result.openURL;
    } catch (const Platform::Error& error) {
        output["error"] = {{"domain", error.domain}, {"code", error.code}};
        // What went wrong in words, where the error says (the document that could not be read, ...).
        if (!error.description.empty()) output["error"]["description"] = error.description;
    }
    // Reloads are listed after a Platform::Error too, since the intent may have asked for some
    // before it threw. The reference points into output, and ordered_json keeps its keys in a
    // vector, so adding another key while the reference is in use could leave it dangling.
    auto& reloads = output["reloads"] = nlohmann::ordered_json::array();
    for (const auto& request : center.takeRequests()) {
        // A request that names no widget kind is listed as null, so the count of requests is kept.
        reloads.push_back(request.kind ? nlohmann::ordered_json(*request.kind) : nlohmann::ordered_json(nullptr));
    }
    return output;
}

}  // namespace quillet::hosts
