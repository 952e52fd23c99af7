/*
 * Assembles the medium month widget: the configuration wraps each timeline entry in the entry
 * view, which hands a style, the month's tasks and a starting state to ZuvoMediumMonth32001View.
 * Only the configuration comes from the entry; the style row and the tasks are requested anew
 * whenever the content is built.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonthNew32001Widget.h"

#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonth32001View.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

std::shared_ptr<ZVWidgetStyleModel> ZuvoMediumMonthNew32001EntryView::makeWidgetStyleModel() const {
    const std::string code = ZuvoMediumMonth32001Traits::widgetCode;
    // The same code selects the stored style row and is passed on to the style model, so the two
    // cannot drift apart.
    return makeCurrentMonthStyleModel(entry.configuration, ZVWidgetDataBaseManger::shared().styleRow(code), code);
}

UI::View ZuvoMediumMonthNew32001EntryView::widgetContent() const {
    return UI::Embed(ZuvoMediumMonth32001View{.widgetStyleModel = makeWidgetStyleModel(),
                                              .widgetModelArrModel = WidgetManager::loadMonthTaskModel(),
                                              .state = MonthViewState::initial()})
        .widgetURL("quillet://godetail32001O");
}

UI::View ZuvoMediumMonthNew32001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::ZStack(UI::Alignment::center, {widgetContent()});
}

WidgetKit::WidgetConfiguration ZuvoMediumMonthNew32001Widget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(
        ZuvoMediumMonthNew32001Provider{}, [](const ZuvoMediumMonthNew32001Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoMediumMonthNew32001EntryView{entry}));
        });
    // WidgetKit identifies a widget by its kind, so changing that text would cut off widgets
    // already placed on a home screen.
    return listWidgetConfiguration(kind, Custom32001ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemMedium, "Widget_MonthView", std::move(provider));
}

}  // namespace quillet
