/*
 * Holds the parts that the lock-screen widgets share: the usage report, the widget declaration,
 * the content background, the circular badge and the entry's date. The declaration turns text keys
 * into localised strings at the moment it is built.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenWidgetShell.h"

#include "Platform/Analytics/AnalyticsReporter.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

void reportLockScreenUsageEvent() {
    Platform::Analytics::Reporter::shared().report(kLockScreenUsageEvent);
}

Platform::WidgetKit::WidgetConfiguration lockScreenWidgetConfiguration(
    const std::string& kind, Platform::WidgetKit::WidgetFamily family, const std::string& displayNameKey,
    const std::string& descriptionKey, std::shared_ptr<const Platform::WidgetKit::TimelineProvider> provider) {
    auto configuration =
        Platform::WidgetKit::WidgetConfiguration::intent(kind, QuilletViewSmallIntent::kTypeName, family);
    configuration.provider = std::move(provider);
    configuration.configurationDisplayName = Platform::Localization::localizedString(displayNameKey);
    configuration.description = Platform::Localization::localizedString(descriptionKey);
    return configuration;
}

UI::View lockScreenWidgetContent(const UI::View& entryView) {
    // Before iOS 17 the entry view goes back unchanged; from 17 on it gets a container background.
    if (!Platform::Environment::current().systemVersion.isAtLeast(17)) return entryView;
    return entryView.containerBackground(UI::FillStyle(UI::HierarchicalLevel::primary)).erased();
}

// Only the width sizes the badge, so it stays square when the height differs. At 76 x 76 the
// picture is 76 points wide while the stack is framed 36 x 36, after the shift by (20, 20).
UI::View lockScreenBadge(const UI::View& content, UI::Size size) {
    // Only the pictures' shapes count: they are drawn as templates in the badge's colours.
    auto badge = templateCheckBox(rowImage("quan"), UIColor("#0091FF"), size.width);
    return UI::ZStack(UI::Alignment::center, {badge, content})
        .offset(20, 20)
        .frame({.width = size.width - 40, .height = size.height - 40});
}

// The timeline provider derives its reload time from this date, the next local midnight after it,
// so a changed clock moves both.
Platform::Date lockScreenEntryDate() {
    return Platform::Environment::current().now();
}

}  // namespace quillet
