/*
 * Draws the large month widget: a closure joins the provider's entry with the day selected at that
 * moment, body resolves a style from the stored row and the entry's configuration, and the month
 * view drawn with it is wrapped in a link to that day. The style and the month document are both
 * fetched while body runs and are not taken from the entry.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33001Widget.h"

#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarModel.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33001View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

std::shared_ptr<ZVWidgetStyleModel> ZuvoLargeMonthNew33001EntryView::makeWidgetStyleModel() const {
    // The provider is built on the same traits, so taking the code from there keeps the row looked
    // up here and the provider on one widget code.
    const std::string code = ZuvoLargeMonth33001Traits::widgetCode;
    return makeCurrentMonthStyleModel(entry.configuration, ZVWidgetDataBaseManger::shared().styleRow(code), code);
}

UI::View ZuvoLargeMonthNew33001EntryView::widgetContent(const std::shared_ptr<ZVWidgetStyleModel>& style) const {
    return UI::Embed(ZuvoLargeMonth33001View{.widgetStyleModel = style,
                                             .widgetModelArrModel = WidgetManager::loadMonthTaskModel(),
                                             .state = MonthViewState::initial()})
        .widgetURL("quillet://godetail32001O");
}

UI::View ZuvoLargeMonthNew33001EntryView::dayDetailLink(const UI::View& label) const {
    return UI::Link(widgetDetailURL(currentDay, "32001"), label);
}

UI::View ZuvoLargeMonthNew33001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {dayDetailLink(widgetContent(updateChangeWidgetStyleModel()))});
}

WidgetKit::WidgetConfiguration ZuvoLargeMonthNew33001Widget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(
        ZuvoLargeMonthNew33001Provider{}, [](const ZuvoLargeMonthNew33001Entry& entry) {
            // The values fill entry, currentDay and changeWidgetStyleModel in declaration order;
            // body draws with the style it resolves itself, not with the third one.
            return listWidgetContent(UI::Embed(ZuvoLargeMonthNew33001EntryView{
                entry, selectedWidgetDayString(), std::make_shared<ZVWidgetStyleModel>()}));
        });
    return listWidgetConfiguration(kind, Custom33001ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemLarge, "Widget_MonthView", std::move(provider));
}

}  // namespace quillet
