/*
 * Turns one content state into the lock-screen view and the parts of the Dynamic Island. Both
 * entry points, focusActivityLockScreen and focusActivityDynamicIsland, first ask whether the
 * phase is a rest phase and then use the rest or the focus family of views. Within the focus
 * family, a completed focus replaces the title and time with a closing text. The rest views share
 * one column of texts and differ in font size and surroundings. Since the state is the sole input,
 * a new phase has to be considered at each of these branches.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityViews.h"

#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Assets.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/WidgetKit/ActivityModifiers.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityControls.h"

namespace quillet {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;
using ContentState = testwidgetAttributes::ContentState;

namespace {

std::string localized(const std::string& key) {
    return Platform::Localization::localizedString(key);
}

// The result is an owned string, so it may outlive the argument; restSubtitle relies on this when
// it passes a temporary.
std::string trimmed(const std::string& text) {
    return std::string(Platform::Text::trimmingWhitespaceAndNewlines(text));
}

UI::View secondaryText(const std::string& text, double size, std::optional<UI::Weight> weight = std::nullopt) {
    return UI::Text(text).font(UI::Font::system(size, weight)).foregroundColor(activitySecondaryTextColor());
}

std::string completedFocusTitle() {
    return localized("ISLandEnd");
}

// The total is inserted into the localised sentence just as the state supplies it, with no clock
// formatting here.
std::string completedFocusDetail(const ContentState& state) {
    return Platform::Localization::format(localized("Focus_CongratulationsDetail"), {state.zongTime});
}

UI::View leadingColumn(double spacing, std::vector<UI::View> items) {
    return UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = spacing}, std::move(items));
}

// The lock-screen views' row: insets 15 across and 13 down, at least 108 points high.
UI::View lockScreenRow(std::vector<UI::View> items) {
    // The minimum height is applied after the padding and so includes it: of 108 points, 26 are
    // insets, which leaves at least 82 for the content.
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 12}, std::move(items))
        .padding(UI::EdgeInsets{.top = 13, .leading = 15, .bottom = 13, .trailing = 15})
        .flexibleFrame({.minHeight = 108});
}

// The expanded island's bottom region: the offered width, content on the leading edge.
UI::View fullWidthLeading(const UI::View& column) {
    return column.flexibleFrame({.maxWidth = UI::infinity, .alignment = UI::Alignment::leading});
}

UI::View focusIcon(const ContentState& state, double size) {
    return UI::Embed(ZVFocusActivityIcon{state.iconName, size});
}

// The expanded leading region and the minimal island both use this choice, so they show the same
// icon at different sizes.
UI::View stateIcon(const ContentState& state, double size) {
    return isRestPhase(state.phase) ? UI::Embed(ZVRestCoffeeIcon{size}) : focusIcon(state, size);
}

}  // namespace

UI::View ZVRestCoffeeIcon::body(const UI::EnvironmentValues&) const {
    // The symbol is sized by its font, not by resizing, so it scales with the disc: a 54-point
    // icon gets a cup of about 22.7 points.
    auto cup = UI::ImageView(UI::Image::systemName("cup.and.saucer.fill"))
                   .font(UI::Font::system(size * 0.42, UI::Weight::semibold))
                   .foregroundColor(UI::Color::white());
    return UI::ZStack(UI::Alignment::center, {UI::Circle().fill(restAccentColor()), cup})
        .frame({.width = size, .height = size})
        .modified(UI::Modifiers::AccessibilityHidden{});
}

UI::View ZVFocusActivityIcon::body(const UI::EnvironmentValues&) const {
    UI::View image;
    // The hourglass stands for an empty name alone. A name without a matching asset gives an empty
    // image that still takes up the frame, so the layout does not shift.
    if (!name.empty()) {
        image = UI::ImageView(UI::Assets::image(name).value_or(UI::Image()))
                    .resizable()
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .scaledToFit();
    } else {
        // The padding lies inside the frame set below: at size 50 it takes 9 points on each side
        // and leaves 32 for the hourglass.
        image = UI::ImageView(UI::Image::systemName("hourglass")).resizable().scaledToFit().padding(size * 0.18);
    }
    return image.foregroundColor(focusAccentColor())
        .frame({.width = size, .height = size})
        .modified(UI::Modifiers::AccessibilityHidden{});
}

std::string restTitle(const ContentState& state) {
    // Completion is tested before the task title, so a finished rest shows its closing text even
    // when the task has a name.
    if (state.phase == ZVFocusLiveActivityPhase::restCompleted) return localized("Focus_RestComplete_Title");
    // Trimming comes before the empty check, so a title made of spaces also gets the default text.
    auto title = trimmed(state.taskTitle);
    return title.empty() ? localized("Focus_Rest_Title") : title;
}

std::string restSubtitle(const ContentState& state) {
    // This is still text and not a timer, because the focus does not run down during a rest: 900
    // seconds stay "15:00" until a new state arrives.
    auto remaining = formatFocusSeconds(state.remainingFocusSeconds);
    auto category = trimmed(state.categoryName.value_or(""));
    if (!category.empty()) {
        // The arguments go in as category, then time, so the localised format must expect that
        // order. A missing or blank category uses the other format, which takes the time alone.
        return Platform::Localization::format(localized("Focus_RestFocusRemaining_Format"), {category, remaining});
    }
    return Platform::Localization::format(localized("Focus_RestOnlyRemaining_Format"), {remaining});
}

std::vector<UI::View> restInfoColumn(const ContentState& state, double fontSize) {
    return {secondaryText(restTitle(state), 11).lineLimit(1),
            UI::Embed(restCountdown(state, fontSize, restAccentColor())),
            secondaryText(restSubtitle(state), 10).lineLimit(1).minimumScaleFactor(0.75)};
}

UI::View ZVRestFullActivityView::body(const UI::EnvironmentValues&) const {
    // The column's layout priority gives the texts their width before the neighbouring items, and
    // the spacer pushes the button to the trailing edge.
    return lockScreenRow({UI::Embed(ZVRestCoffeeIcon{54}),
                          leadingColumn(1, restInfoColumn(state, 32)).layoutPriority(1), UI::Spacer(4),
                          lockScreenEndRestButton()});
}

// The icon, spacer and row are common to all focus phases; the phase changes the column and the
// buttons. After completion focusRoundActions returns nothing, so the row simply ends with the
// spacer.
UI::View ZVFocusFullActivityView::body(const UI::EnvironmentValues&) const {
    std::vector<UI::View> column;
    if (state.phase == ZVFocusLiveActivityPhase::focusCompleted) {
        column = {UI::Text(completedFocusTitle())
                      .font(UI::Font::system(24, UI::Weight::medium))
                      .foregroundColor(focusAccentColor()),
                  secondaryText(completedFocusDetail(state), 12)};
    } else {
        column = {secondaryText(state.taskTitle, 10).lineLimit(1),
                  UI::Embed(focusCountdown(state, 34, focusAccentColor()))};
    }
    std::vector<UI::View> row{focusIcon(state, 50), leadingColumn(2, std::move(column)).layoutPriority(1),
                              UI::Spacer(4)};
    for (auto& action : focusRoundActions(state.phase)) row.push_back(std::move(action));
    return lockScreenRow(std::move(row));
}

UI::View ZVRestExpandedInfoView::body(const UI::EnvironmentValues&) const {
    return fullWidthLeading(leadingColumn(2, restInfoColumn(state, 30)));
}

// Holds texts alone, because the icon and the buttons have their own island regions. The
// completion title is kept to one line here, unlike on the lock screen.
UI::View ZVFocusExpandedInfoView::body(const UI::EnvironmentValues&) const {
    std::vector<UI::View> column;
    if (state.phase == ZVFocusLiveActivityPhase::focusCompleted) {
        column = {UI::Text(completedFocusTitle())
                      .font(UI::Font::system(20, UI::Weight::medium))
                      .foregroundColor(focusAccentColor())
                      .lineLimit(1),
                  secondaryText(completedFocusDetail(state), 11)};
    } else {
        column = {secondaryText(state.taskTitle, 11, UI::Weight::medium).lineLimit(1),
                  UI::Embed(focusCountdown(state, 30, focusAccentColor()))};
    }
    return fullWidthLeading(leadingColumn(2, std::move(column)));
}

UI::View focusActivityLockScreen(const ContentState& state) {
    // The modifiers below are applied to whichever view is chosen, so both families share the
    // background and the tap link. That link serves taps outside the buttons, which carry links of
    // their own.
    UI::View view =
        isRestPhase(state.phase) ? UI::Embed(ZVRestFullActivityView{state}) : UI::Embed(ZVFocusFullActivityView{state});
    return view.modified(UI::Modifiers::ActivityBackgroundTint{activityBackgroundColor()})
        .modified(UI::Modifiers::ActivitySystemActionForegroundColor{UI::Color::white()})
        .widgetURL("quillet://pushTomatoZong");
}

WidgetKit::DynamicIsland focusActivityDynamicIsland(const ContentState& state) {
    using Region = WidgetKit::DynamicIslandExpandedRegion;
    // Decided once and reused for the bottom region, the compact pair and the keyline, so these
    // cannot disagree about the phase.
    const bool rest = isRestPhase(state.phase);
    WidgetKit::DynamicIsland island;
    island.expanded = {
        {Region::Position::leading, 0, stateIcon(state, 44)},
        {Region::Position::trailing, 0, islandTrailingControls(state.phase)},
        {Region::Position::bottom, 0,
         rest ? UI::Embed(ZVRestExpandedInfoView{state}) : UI::Embed(ZVFocusExpandedInfoView{state})},
    };
    // The compact sides swap roles: a rest has its icon leading and its time trailing, a focus the
    // reverse. The 54-point limit keeps the running time from stretching the compact island.
    if (rest) {
        island.compactLeading = UI::Embed(ZVRestCoffeeIcon{22});
        island.compactTrailing = UI::Embed(restCountdown(state, 14, restAccentColor())).flexibleFrame({.maxWidth = 54});
    } else {
        // Completion needs its own branch, since focusCountdown would go on counting up for a
        // finished stopwatch whose start date is still in the state.
        if (state.phase == ZVFocusLiveActivityPhase::focusCompleted) {
            island.compactLeading = UI::Text(localized("ISLandEnd_MiNi"))
                                        .font(UI::Font::system(12, UI::Weight::medium))
                                        .foregroundColor(UI::Color::white());
        } else {
            island.compactLeading =
                UI::Embed(focusCountdown(state, 14, UI::Color::white())).flexibleFrame({.maxWidth = 54});
        }
        island.compactTrailing = focusIcon(state, 22);
    }
    island.minimal = stateIcon(state, 22);
    island.keylineTint = rest ? restAccentColor() : focusAccentColor();
    island.widgetURL = "quillet://pushTomatoZongIsLand";
    return island;
}

}  // namespace quillet
