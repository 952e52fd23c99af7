/*
 * Draws a small home-screen widget with a title and two link buttons, and supplies the timeline
 * entries behind it. Control runs from the widget's body to the provider, whose entries are
 * wrapped in the entry view. That view merges the stored style row with the entry's configuration
 * and hands the result to the content view, which takes its colours and background from it. Text,
 * buttons and paddings are scaled by one factor worked out from the measured size.
 */
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoQuickCapture41001Widget.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Assets.h"
#include "Platform/WidgetKit/IntentTimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetStyle.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

namespace {

// Keys the stored style row and is passed along with the timeline. The two button links spell the
// same number out as literals, so a change here has to be repeated there.
constexpr const char* kWidgetId = "41001";
// The side at which the layout factor is 1; the sizes in the view's body are written for a square
// of this side.
constexpr double kReferenceSide = 156;

// The date comes from the environment's clock, so a replaced environment also controls the entry's
// time. The configuration is taken by value and moved, which costs a caller holding a const
// reference one copy.
ZuvoQuickCapture41001Entry makeEntry(bool isPlaceholder, Custom41001ConfigurationIntent configuration) {
    return {.date = Platform::Environment::current().now(),
            .isPlaceholder = isPlaceholder,
            .configuration = std::move(configuration)};
}

UI::View captureButton(const ZuvoQuickCapture41001View& view, const std::string& url, const std::string& imageName,
                       double scale) {
    return UI::Link(widgetLinkURL(url), view.captureButtonLabel(imageName, scale));
}

}  // namespace

// A placeholder request brings no configuration, so a default-constructed one stands in for it.
ZuvoQuickCapture41001Entry ZuvoQuickCapture41001Provider::placeholder(const WidgetKit::TimelineProviderContext&) const {
    syncAppLanguageFromAppGroup();
    return makeEntry(true, Custom41001ConfigurationIntent());
}

// The entry is flagged as a placeholder but keeps the caller's configuration, so the chosen
// background still reaches the style model.
void ZuvoQuickCapture41001Provider::getSnapshot(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                                const std::function<void(Entry)>& completion) const {
    syncAppLanguageFromAppGroup();
    completion(makeEntry(true, configuration));
}

void ZuvoQuickCapture41001Provider::getTimeline(
    const Intent& configuration, const WidgetKit::TimelineProviderContext&,
    const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    syncAppLanguageFromAppGroup();
    // Without a chosen background the image list stays empty and the timeline is delivered all the
    // same.
    auto background = configuration.dynamicBackground();
    std::vector<std::optional<std::string>> images;
    if (background) images.push_back(background->widgetBgSmall());
    deliverListWidgetTimeline(makeEntry(false, configuration), background, presentImageNames(images), kWidgetId,
                              completion);
}

// Returns a reference, so the row used for a null model has to outlive the call; the static one
// does, and is shared by the views that have no model.
const ZVWidgetStyleModel& ZuvoQuickCapture41001View::style() const {
    static const ZVWidgetStyleModel defaultRow;
    return widgetStyleModel ? *widgetStyleModel : defaultRow;
}

// The comparison is exact and case-sensitive: "Dark" or a missing skin id does not count as dark.
// The row's isLight flag plays no part here.
bool ZuvoQuickCapture41001View::isDarkSkin() const {
    return style().skinId && (*style().skinId == "dark" || *style().skinId == "black");
}

// A dark skin wins over the row's primary colour. Otherwise alpha is set to 1, and the blue
// default applies only when chPrimary holds no value.
UI::Color ZuvoQuickCapture41001View::accentColor() const {
    if (isDarkSkin()) return UI::Color::white();
    return UIColor(style().chPrimary.value_or("#0091FF")).withAlpha(1);
}

// With primary "#FF0000" and no dark skin, a light row gives red at alpha 0.1 and a non-light row
// red at 0.18. A dark skin gives white at 0.18 whatever isLight says.
UI::Color ZuvoQuickCapture41001View::buttonCircleColor() const {
    if (isDarkSkin()) return UI::Color::white().opacity(0.18);
    return UIColor(style().chPrimary.value_or("#0091FF")).withAlpha(style().isLight ? 0.1 : 0.18);
}

UI::View ZuvoQuickCapture41001View::backgroundLayer(const UI::EnvironmentValues& environment, UI::Size size) const {
    std::optional<UI::Image> cover;
    // The cover lookup needs both the image name and the skin id; if either is missing, the
    // background is drawn without a cover.
    if (style().widgetThemeBgImage && style().skinId) {
        cover = ZVThemeDownloaderWidget::ensureCoverImage(*style().widgetThemeBgImage, *style().skinId);
    }
    if (environment.systemVersion.isAtLeast(16)) {
        return UI::Embed(ZVNewWidgetTintedBackground{widgetStyleModel, cover, size, UI::Alignment::center}).erased();
    }
    const char* fallback = style().isLight ? "#FFFFFF" : "#000000";
    // The colour goes in first so that it lies beneath the cover and still fills the widget when
    // there is no cover.
    std::vector<UI::View> layers = {UI::ColorView(UIColor(style().widgetBgColor.value_or(fallback)))};
    if (cover) layers.push_back(UI::ImageView(*cover).resizable().scaledToFill());
    return UI::ZStack(UI::Alignment::center, std::move(layers));
}

// At scale 1 a 36-point icon sits centred in a 54-point circle, leaving 9 points on each side.
// Template rendering keeps just the icon's shape and lets the accent colour fill it. An unknown
// asset name yields an empty image, so the circle remains.
UI::View ZuvoQuickCapture41001View::captureButtonLabel(const std::string& imageName, double scale) const {
    auto circle = UI::Circle().fill(buttonCircleColor()).frame({.width = 54 * scale, .height = 54 * scale});
    auto icon = UI::ImageView(UI::Assets::image(imageName).value_or(UI::Image()))
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .resizable()
                    .scaledToFit()
                    .foregroundColor(accentColor())
                    .frame({.width = 36 * scale, .height = 36 * scale});
    return UI::ZStack(UI::Alignment::center, {circle, icon});
}

UI::View ZuvoQuickCapture41001View::body(const UI::EnvironmentValues& environment) const {
    // The geometry reader holds the embedded view value, shared.
    auto view = UI::shared(*this);
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        const double w = geometry.size.width, h = geometry.size.height;
        // Taking the smaller ratio keeps the layout inside both sides: 158 by 170 gives
        // min(170/156, 158/156), about 1.013, so the width decides.
        const double s = std::min(h / kReferenceSide, w / kReferenceSide);
        // The width is bound to 124 while the height may grow, so a long title wraps to at most
        // three lines. With the 16-point leading padding it ends at 140 of 156, leaving an equal
        // margin on the right.
        auto title = UI::Text(Platform::Localization::localizedString("Widget_QuickCaptureTitle"))
                         .font(UI::Font::system(16 * s, UI::Weight::bold))
                         .lineSpacing(2 * s)
                         .multilineTextAlignment(UI::TextAlignment::leading)
                         .foregroundColor(view->accentColor())
                         .lineLimit(3)
                         .fixedSize(false, true)
                         .frame({.width = 124 * s, .alignment = UI::Alignment::topLeading})
                         .padding(UI::Edges::top, 16 * s)
                         .padding(UI::Edges::leading, 16 * s);
        // At scale 1 the row takes 16 + 54 + 16 + 54 = 140 points, so its right edge lines up with
        // the title's.
        auto buttons = UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 16 * s},
                                  {captureButton(*view, "quillet://homeaddtask/41001", "xinwidgetaddtask", s),
                                   captureButton(*view, "quillet://smartcreate/41001", "xinwidgetsmarttask", s)})
                           .padding(UI::Edges::leading, 16 * s)
                           .padding(UI::Edges::bottom, 16 * s);
        auto content =
            UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = 0}, {title, UI::Spacer(), buttons});
        // The background comes first and so lies under the content. The frame is applied before
        // the clip, so the rounded corners are those of the whole widget.
        auto framed = UI::ZStack(UI::Alignment::topLeading, {view->backgroundLayer(environment, {w, h}), content})
                          .frame({.width = w, .height = h, .alignment = UI::Alignment::center});
        if (!view->clipsToWidgetCorner) return framed;
        return framed.clipShape(UI::Shape::roundedRectangle(22 * s, UI::RoundedCornerStyle::continuous));
    });
}

// Builds a new row on each call, because makeWidgetStyleModel writes into the row it receives.
std::shared_ptr<ZVWidgetStyleModel> ZuvoQuickCapture41001EntryView::defaultStyleModel() {
    auto row = std::make_shared<ZVWidgetStyleModel>();
    row->widgetid = kWidgetId;
    row->widgeSizeType = 1;
    row->widgetCategoryId = 4;
    row->skinId = "dark";
    row->widgetThemeBgImage = "";
    row->chText = "#FFFFFF";
    row->chPrimary = "#FFFFFF";
    row->widgetBgColor = "#000000";
    row->showCompletedTask = false;
    row->selTaskCategoryName = "";
    row->isLight = false;
    return row;
}

std::shared_ptr<ZVWidgetStyleModel> ZuvoQuickCapture41001EntryView::makeWidgetStyleModel() const {
    // A stored row is the one whose widgetid is "41001"; the reader's fallback row has none.
    auto row = ZVWidgetDataBaseManger::shared().styleRow(kWidgetId);
    if (!row->widgetid) row = defaultStyleModel();
    // These three fields are overwritten on a stored row too: one saved with widgeSizeType 3 is
    // drawn as 1.
    row->widgetid = kWidgetId;
    row->widgeSizeType = 1;
    row->widgetCategoryId = 4;
    ListWidgetStyleChoices choices{.dynamicBackground = entry.configuration.dynamicBackground(),
                                   .hasListOptions = false};
    return makeListWidgetStyleModel(row, choices, {.widgetId = kWidgetId, .alwaysSmallImage = true});
}

// The style model is rebuilt on each call, so a row stored in the meantime is picked up. The last
// argument turns on corner clipping.
UI::View ZuvoQuickCapture41001EntryView::body(const UI::EnvironmentValues&) const {
    return UI::Embed(ZuvoQuickCapture41001View{makeWidgetStyleModel(), entry.isPlaceholder, true});
}

WidgetKit::WidgetConfiguration ZuvoQuickCapture41001Widget::body() const {
    auto provider = WidgetKit::makeIntentTimelineProvider(
        ZuvoQuickCapture41001Provider{}, [](const ZuvoQuickCapture41001Entry& entry) {
            return listWidgetContent(UI::Embed(ZuvoQuickCapture41001EntryView{entry}));
        });
    return listWidgetConfiguration(kind, Custom41001ConfigurationIntent::kTypeName,
                                   WidgetKit::WidgetFamily::systemSmall, "Widget_QuickCapture", std::move(provider));
}

}  // namespace quillet
