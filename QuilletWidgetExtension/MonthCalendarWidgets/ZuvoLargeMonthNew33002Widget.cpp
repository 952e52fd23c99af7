/*
 * Prepares and draws the large month widget whose month is picked by an offset kept in the app
 * group. Placeholder, snapshot and timeline all set the language first and then go through
 * makeEntry, which reads the offset, resolves the style and only then asks for the render days,
 * since that call takes both. The style is built in layers, each able to overwrite the one before:
 * the stored row or the default, the configuration's options, then its background. The view only
 * passes on what the entry carries.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33002Widget.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002SwitchIntent.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002View.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

constexpr const char* kWidgetId = "33002";

// A chosen background replaces the skin, its large picture (or its custom picture, named for widget 33001),
// the colours and the light flag.
void applyBackground(const DynamicBackgroundType& background, ZVWidgetStyleModel& style) {
    // Only the look is overwritten; the font size, completed-task choice and category set by
    // applyIntentOptions stay as they are.
    style.skinId = background.identifier();
    style.widgetThemeBgImage = background.widgetBgLagre();
    // Has to follow the line above: it overwrites the large picture only when a custom name
    // exists, and in the other order the large picture would always win.
    if (auto custom = background.customBackgroundImageName("33001")) style.widgetThemeBgImage = custom;
    style.chPrimary = background.chPrimary();
    style.chText = background.chText();
    style.widgetBgColor = background.widgetBgColor();
    style.isLight = background.isLightSkin();
}

ZuvoLargeMonthNew33002Entry makeEntry(const Custom33002ConfigurationIntent& configuration) {
    // Read once and then used for the days, the prepared data and the entry, so all three describe
    // the same month even if the stored offset changes meanwhile.
    const int64_t monthOffset = appGroupDefaults().integer(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey);
    auto style = ZuvoLargeMonthNew33002Provider::makeStyleModel(configuration);
    auto days = WidgetManager::month33002RenderDays(monthOffset, style);
    // The flag is false for placeholder() as well, because that request also comes through here
    // and gets a really prepared month.
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = false,
            .configuration = configuration,
            .monthOffset = monthOffset,
            .styleModel = style,
            .preparedData = makeMonth33002PreparedData(monthOffset, std::move(days))};
}

}  // namespace

// The result can be null, in which case makeStyleModel falls back to defaultStyleModel.
std::shared_ptr<ZVWidgetStyleModel> ZuvoLargeMonthNew33002Provider::loadStoredStyleModel() {
    return ZVWidgetDataBaseManger::shared().storedStyleRow(kWidgetId);
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoLargeMonthNew33002Provider::defaultStyleModel() {
    // A new object for each call, so makeStyleModel can write the options and background into it
    // without changing later defaults.
    auto style = std::make_shared<ZVWidgetStyleModel>();
    style->widgetid = kWidgetId;
    style->widgeSizeType = 3;
    style->widgetCategoryId = 3;
    style->skinId = "white";
    style->widgetThemeBgImage = "";
    style->widgetBgColor = "#FFFFFF";
    style->chPrimary = "#0091FF";
    style->chText = "#000000";
    style->showCompletedTask = false;
    style->selTaskCategoryName = "";
    style->isLight = true;
    return style;
}

void ZuvoLargeMonthNew33002Provider::applyIntentOptions(const Intent& configuration, ZVWidgetStyleModel& style) {
    // When no size comes out of the configuration, the size already in the style stays.
    if (auto size = fontSizeType(configuration.dynamicFontSize())) style.fontSizeType = *size;
    if (auto showCompleted = configuration.dynamicShowCompleted()) {
        // The choice arrives as a number: 0 hides completed tasks and any other value, such as 1,
        // shows them.
        style.showCompletedTask = showCompleted->doubleValue() != 0;
    }
    if (auto category = configuration.dynamicCategory()) {
        // A category can be set and still have no name; the category already in the style is then
        // kept.
        if (auto name = category->categoryname()) style.selTaskCategoryName = *name;
    }
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoLargeMonthNew33002Provider::makeStyleModel(const Intent& configuration) {
    auto style = loadStoredStyleModel();
    if (!style) style = defaultStyleModel();
    // These three are forced onto a stored row whatever it holds; the default row already has the
    // same values.
    style->widgetid = kWidgetId;
    style->widgeSizeType = 3;
    style->widgetCategoryId = 3;
    applyIntentOptions(configuration, *style);
    auto background = configuration.dynamicBackground();
    // A background without an identifier counts as no choice, so the skin of the row stays. This
    // comes last because a chosen background must win over the stored look.
    if (background && background->identifier()) applyBackground(*background, *style);
    return style;
}

ZuvoLargeMonthNew33002Entry ZuvoLargeMonthNew33002Provider::placeholder(
    const WidgetKit::TimelineProviderContext&) const {
    // The language is set before makeEntry so that everything prepared for the entry is made under
    // it.
    syncAppLanguageFromAppGroup();
    // This request brings no configuration, so a default-built intent takes its place.
    return makeEntry(Intent());
}

void ZuvoLargeMonthNew33002Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                                 const std::function<void(Entry)>& completion) const {
    syncAppLanguageFromAppGroup();
    // Called once, before getSnapshot returns.
    completion(makeEntry(configuration));
}

void ZuvoLargeMonthNew33002Provider::getTimeline(
    const Intent& configuration, const WidgetKit::TimelineProviderContext&,
    const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    syncAppLanguageFromAppGroup();
    // No images to preload: the view asks the image service itself.
    deliverListWidgetTimeline(makeEntry(configuration), configuration.dynamicBackground(), {}, kWidgetId, completion);
}

UI::View ZuvoLargeMonthNew33002EntryView::body(const UI::EnvironmentValues&) const {
    // Nothing is read from the stores here: the offset, style and days were fixed together in
    // makeEntry and have to be passed on as one set.
    return UI::Embed(ZuvoLargeMonth33002View{.widgetStyleModel = entry.styleModel,
                                             .preparedData = entry.preparedData,
                                             .monthOffset = entry.monthOffset,
                                             .isPlaceholder = entry.isPlaceholder,
                                             .clipsToWidgetCorner = true});
}

WidgetKit::WidgetConfiguration ZuvoLargeMonthNew33002Widget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(
        ZuvoLargeMonthNew33002Provider{}, [](const ZuvoLargeMonthNew33002Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoLargeMonthNew33002EntryView{entry}));
        });
    // The intent name must be that of the provider's Intent, because the provider reads its
    // options from that type.
    return listWidgetConfiguration(kind, Custom33002ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemLarge, "Widget_MonthView", std::move(provider));
}

}  // namespace quillet
