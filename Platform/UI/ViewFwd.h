#pragma once

// The names of the view tree's value types, for headers that only declare functions taking or returning them
// (a view type's body, a row builder): their includers that build views include View.h themselves, and the rest
// are not rebuilt when View.h changes.
namespace quillet::Platform::UI {

class View;
struct EnvironmentValues;

}  // namespace quillet::Platform::UI
