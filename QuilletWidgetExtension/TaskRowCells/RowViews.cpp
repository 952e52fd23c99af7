/*
 * Builds the pieces that task rows are put together from: the mark, the title, the time label and
 * the stack that joins them. A row looks up an image by name, tints or frames it, may wrap it in
 * the completion button, and hands it with the title to rowStack. Nothing is kept between calls:
 * the look follows from the task, the values passed in and the system version in the environment.
 */
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetTaskCompletionButton.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/UIImageTinted.h"

namespace quillet {

namespace UI = Platform::UI;

std::optional<UI::Image> rowImage(const std::string& name) {
    return UI::Assets::image(name);
}

std::optional<UI::Image> rowImageTinted(const std::string& name, const UI::Color& color) {
    auto image = rowImage(name);
    // None has two causes here: no image of that name, or an image that tinted cannot paint, such
    // as one without pixels.
    return image ? tinted(*image, color) : std::nullopt;
}

UI::View rowCompletionButton(const ZVWidgetModel& task, const UI::View& label) {
    if (task.isSampleRow) return label;
    // The button carries a fixed target state, not a toggle: a row drawn for an open task asks for
    // finished, so a second tap on the same drawn row asks for finished again.
    return UI::Embed(ZVWidgetTaskCompletionButton{.taskCreateTime = task.createTime,
                                                  .occurrenceTriggerTime = task.effectiveTime(),
                                                  .targetIsFinish = !task.isFinish,
                                                  .label = label})
        .buttonStyle(UI::ButtonStyle::plain)
        .minimumScaleFactor(1)
        .contentTransition(UI::ContentTransition::opacity);
}

UI::View rowIcon(const std::optional<UI::Image>& image, UI::ContentMode mode, double side) {
    return UI::ImageView(image.value_or(UI::Image()))
        .resizable()
        .aspectRatio(std::nullopt, mode)
        .frame({.width = side, .height = side});
}

UI::View templateCheckBox(const std::optional<UI::Image>& image, const UI::Color& tint, double side) {
    return UI::ImageView(image.value_or(UI::Image()))
        .resizable()
        .renderingMode(UI::TemplateRenderingMode::template_)
        .foregroundColor(tint)
        .aspectRatio(std::nullopt, UI::ContentMode::fill)
        .frame({.width = side, .height = side});
}

UI::View habitIcon(const ZVWidgetModel& task) {
    // A task without tplIdentify looks up "_small"; when an image is missing, rowIcon still draws
    // an empty frame and the title keeps its place.
    return rowIcon(rowImage(task.tplIdentify.value_or("") + "_small"), UI::ContentMode::fit, 20);
}

UI::View styleBar(const UI::Color& fill) {
    return UI::RoundedRectangle(2, UI::RoundedCornerStyle::continuous).fill(fill).frame({.width = 2, .height = 12});
}

UI::View chPrimaryStyleBar(const ZVWidgetModel& task, const ZVWidgetStyleModel& style,
                           const UI::EnvironmentValues& env) {
    auto fill = UIColor(style.chPrimary);
    if (!task.isFinish) return styleBar(fill.withAlpha(1));
    return styleBar(rowsAreInteractive(env) ? fill : fill.withAlpha(0.3));
}

UI::View rowTimeLabel(const std::string& text, const UI::Color& color) {
    return UI::Text(text).font(rowFont(12)).foregroundColor(color);
}

UI::View rowStack(double spacing, std::vector<UI::View> lead, bool grouped, std::optional<UI::View> trailing) {
    std::vector<UI::View> children;
    // Grouping changes the number of direct children: two lead views and a time give three
    // children when grouped and four when not. The spacer and the time stay outside the group.
    if (grouped) {
        children.push_back(UI::Group(std::move(lead)));
    } else {
        children = std::move(lead);
    }
    // Added even without a trailing view, so that the lead views stay at the leading edge.
    children.push_back(UI::Spacer());
    if (trailing) children.push_back(*trailing);
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = spacing}, std::move(children));
}

UI::View rowTitle(const ZVWidgetModel& task, const RowTitleStyle& style, const UI::EnvironmentValues& env) {
    bool from26 = env.systemVersion.isAtLeast(26);
    UI::View title = UI::Text(task.title.value_or(""));
    if (task.isFinish) {
        // The two changes from version 26 are independent: a style may keep its font but take the
        // black strike line, or the reverse. Without an override the ordinary font and strikeColor
        // apply on every version.
        const auto& font = from26 && style.finishedFontFrom26 ? *style.finishedFontFrom26 : style.font;
        auto strike = from26 && style.blackStrikeFrom26 ? UI::Color::black().opacity(0.3) : style.strikeColor;
        title = title.font(font).foregroundColor(style.finishedColor).strikethrough(true, strike).lineLimit(1);
    } else {
        title = title.font(style.font).foregroundColor(style.openColor);
        if (style.openLineLimit) title = title.lineLimit(style.openLineLimit);
    }
    // A leadingInset of 2 becomes a leading padding of -2, which pulls the title 2 points towards
    // the mark. The offset follows as a separate step and is skipped when unset.
    title = title.padding(UI::Edges::leading, -style.leadingInset);
    return style.offsetX ? title.offset(*style.offsetX, 0) : title;
}

UI::Font rowFont(double size) {
    return UI::Font::system(size, UI::Weight::regular, UI::FontDesign::standard);
}

}  // namespace quillet
