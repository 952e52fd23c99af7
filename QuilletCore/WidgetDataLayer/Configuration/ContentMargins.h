#pragma once

#include "Platform/Foundation/Environment.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"

namespace quillet {

// Home-screen widgets switch the system's content margins off where the system has them (17.0 and later).
inline Platform::WidgetKit::WidgetConfiguration contentMarginsDisabledIfAvailable(
    const Platform::WidgetKit::WidgetConfiguration& configuration) {
    if (Platform::Environment::current().systemVersion.isAtLeast(17)) return configuration.contentMarginsDisabledCopy();
    return configuration;
}

// The configuration every home-screen widget declares: one intent, one family, margins off where available.
inline Platform::WidgetKit::WidgetConfiguration homeScreenConfiguration(const std::string& kind,
                                                                        const std::string& intentType,
                                                                        Platform::WidgetKit::WidgetFamily family) {
    return contentMarginsDisabledIfAvailable(
        Platform::WidgetKit::WidgetConfiguration::intent(kind, intentType, family));
}

}  // namespace quillet
