#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetFamily.h"

namespace quillet::Platform::WidgetKit {

class ActivityConfiguration;

// What a widget declares to the widget service: an intent-configured widget of one kind and family, or an
// activity configuration (no kind, no family) for live-activity attributes.
struct WidgetConfiguration {
    std::optional<std::string> kind;
    std::optional<WidgetFamily> family;
    std::optional<std::string> intentType;
    std::optional<std::string> activityAttributesType;
    bool contentMarginsDisabled = false;
    // The provider with the widget's content closure; none for a widget whose entries are not built here.
    std::shared_ptr<const TimelineProvider> provider;
    // An activity configuration's presentations; none for a widget, or an activity whose views are not built here.
    std::shared_ptr<const ActivityConfiguration> activityProvider;
    std::optional<std::string> configurationDisplayName;
    std::optional<std::string> description;

    static WidgetConfiguration intent(std::string kind, std::string intentType, WidgetFamily family) {
        return {.kind = std::move(kind), .family = family, .intentType = std::move(intentType)};
    }
    static WidgetConfiguration activity(std::string attributesType) {
        return {.activityAttributesType = std::move(attributesType)};
    }
    WidgetConfiguration contentMarginsDisabledCopy() const {
        auto copy = *this;
        copy.contentMarginsDisabled = true;
        return copy;
    }
};

// One entry of a widget bundle's list: the widget type's name and its configuration.
struct BundleEntry {
    std::string type;
    WidgetConfiguration configuration;
};

}  // namespace quillet::Platform::WidgetKit
