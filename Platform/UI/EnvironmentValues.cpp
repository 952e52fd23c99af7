/*
 * Copies the version and scale out of the current environment; colour scheme and text size keep
 * their defaults.
 */
#include "Platform/UI/EnvironmentValues.h"

namespace quillet::Platform::UI {

EnvironmentValues EnvironmentValues::fromEnvironment() {
    const auto& env = Environment::current();
    EnvironmentValues values;
    values.systemVersion = env.systemVersion;
    values.displayScale = env.screenScale;
    return values;
}

}  // namespace quillet::Platform::UI
