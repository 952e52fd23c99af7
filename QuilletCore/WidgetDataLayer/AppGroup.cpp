/*
 * Carries the stored language over to the running process, and drops cached app group state
 * between tests.
 */
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"

namespace quillet {

void syncAppLanguageFromAppGroup() {
    auto stored = appGroupDefaults().string("CurrentAppLanguageKey");
    // A missing, non-text or empty value leaves the current language as it is.
    if (!stored || stored->empty()) return;
    if (*stored == Platform::Localization::currentLanguage()) return;
    Platform::Localization::setCurrentLanguage(*stored);
}

void resetAppGroupForTesting() {
    resetAppGroupStorageForTesting();
    ZVWidgetDataBaseManger::resetSharedForTesting();
}

}  // namespace quillet
