#pragma once

#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"

namespace quillet {

// Makes the language the phone app stored under "CurrentAppLanguageKey" current when it differs.
void syncAppLanguageFromAppGroup();

// Forgets the resolved container, suite and style database manager so the next use resolves them again (tests
// switch containers).
void resetAppGroupForTesting();

}  // namespace quillet
