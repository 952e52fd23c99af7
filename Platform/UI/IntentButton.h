#pragma once

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

// A button that runs an app intent when tapped: a Button node whose properties are the invocation; the host
// finds the invocation in the tree (View::as<AppIntents::IntentInvocation>, UI::byIntent).
View Button(const AppIntents::IntentInvocation& intent, const View& label);

// Prints {"intent": type name, "parameters": {name: value}}.
void writeProperties(PropertyWriter& out, const AppIntents::IntentInvocation& intent);

}  // namespace quillet::Platform::UI
