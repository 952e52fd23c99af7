/*
 * Builds the times and buttons that the live activity's lock-screen and island views are put
 * together from. A content state goes through focusCountdown or restCountdown, which pick the
 * dates that count in its phase, and the resulting countdown's body then picks one of three text
 * forms. Buttons start from a phase, which selects small action values whose body turns them into
 * links. Nothing here changes the activity's state: a tap just opens a link, and other text
 * appears once views are built from a new state.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityControls.h"

#include <cinttypes>
#include <cstdio>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Assets.h"
#include "Platform/UI/Modifiers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

std::string localized(const std::string& key) {
    return Platform::Localization::localizedString(key);
}

// The braces fill ZVFocusRoundAction by position (destination, image, label key, tint, disc), so
// reordering its fields would silently swap the strings here and in the two actions below.
ZVFocusRoundAction pauseAction() {
    return {"quillet://pauseisland", "pause.circle.fill1", "Focus_PauseAction_Title", focusAccentColor(), true};
}
ZVFocusRoundAction continueAction() {
    return {"quillet://continueisland", "play.circle.fill1", "Focus_ContinueFocus_Title", focusAccentColor(), true};
}
ZVFocusRoundAction stopAction() {
    return {"quillet://stopisland", "stop.circle.fill1", "Focus_EndFocus_Title", UI::Color::systemGray(), false};
}

UI::View endRestLabel(double inset) {
    return UI::Text(localized("Focus_EndRest_Title"))
        .font(UI::Font::system(11, UI::Weight::medium))
        .foregroundColor(UI::Color::white())
        .lineLimit(1)
        .minimumScaleFactor(0.65)
        .padding(UI::EdgeInsets{.leading = inset, .trailing = inset});
}

// The capsule takes the size of the label it lies behind, so callers set padding and frame first;
// a frame added afterwards would leave the capsule at the old size.
UI::View onRestCapsule(const UI::View& label) {
    return label.background(UI::Capsule(UI::RoundedCornerStyle::continuous).fill(restAccentColor()));
}

}  // namespace

// A function-local static is built on the first call, so other static objects can use the colour
// whatever the order of initialisation, and the returned reference stays valid afterwards.
const UI::Color& focusAccentColor() {
    static const UI::Color color{0, 145 / 255.0, 1, 1};
    return color;
}

const UI::Color& restAccentColor() {
    static const UI::Color color{219 / 255.0, 127 / 255.0, 41 / 255.0, 1};
    return color;
}

const UI::Color& activityBackgroundColor() {
    static const UI::Color color{25 / 255.0, 25 / 255.0, 25 / 255.0, 0.76};
    return color;
}

const UI::Color& activitySecondaryTextColor() {
    static const UI::Color color = UI::Color::white().withAlpha(0.56);
    return color;
}

std::string formatFocusSeconds(int64_t seconds) {
    // Clamping comes before the division, so even the lowest int64_t gives 0 without being
    // negated. For example 3661 splits into 1, 1 and 1 and prints "1:01:01", while 61 prints
    // "01:01".
    const int64_t v = seconds > 0 ? seconds : 0;
    const int64_t hours = v / 3600, minutes = (v % 3600) / 60, rest = v % 60;
    char text[64];
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, hours, minutes, rest);
    }
    return text;
}

UI::View ZVDynamicCountdownText::body(const UI::EnvironmentValues&) const {
    UI::View text;
    if (endDate) {
        // The clock is read once, so the instant that is compared is also the timer's start and
        // the range cannot run backwards. An end equal to now already gives "00:00", and an end
        // that has passed does not fall through to the start date.
        const auto now = Platform::Environment::current().now();
        text = *endDate > now ? UI::Text(UI::TimerText{.start = now, .end = *endDate, .countsDown = true})
                              : UI::Text(formatFocusSeconds(0));
    } else if (startDate && *startDate <= Platform::Date::distantFuture()) {
        text =
            UI::Text(UI::TimerText{.start = *startDate, .end = Platform::Date::distantFuture(), .countsDown = false});
    } else {
        // Also a start past the platform's far end, from which no count-up can run.
        text = UI::Text(formatFocusSeconds(fallbackSeconds));
    }
    return text.font(UI::Font::system(fontSize, UI::Weight::medium, UI::FontDesign::rounded))
        .modified(UI::Modifiers::MonospacedDigit{})
        .foregroundColor(color)
        .lineLimit(1)
        .minimumScaleFactor(0.7);
}

UI::View ZVFocusRoundAction::body(const UI::EnvironmentValues&) const {
    std::vector<UI::View> layers;
    if (showsTintedBackground) layers.push_back(UI::Circle().fill(tint.opacity(0.3)));
    // An asset that is not found becomes an empty image, so the button keeps its frame, link and
    // label. Template rendering lets the tint colour the picture.
    layers.push_back(UI::ImageView(UI::Assets::image(imageName).value_or(UI::Image()))
                         .resizable()
                         .renderingMode(UI::TemplateRenderingMode::template_)
                         .scaledToFit()
                         .foregroundColor(tint));
    auto label = UI::ZStack(UI::Alignment::center, std::move(layers))
                     .frame({.width = 44, .height = 44})
                     .contentShape(UI::Shape::circle());
    return UI::Link(destination, label).modified(UI::Modifiers::AccessibilityLabel{localized(accessibilityTitle)});
}

// The end date is passed on just while focusing, so a paused timer shows its remaining seconds as
// still text even if the state holds an end. The start date depends on the mode and not on the
// phase: a stopwatch counts up whenever no end applies.
ZVDynamicCountdownText focusCountdown(const testwidgetAttributes::ContentState& state, double fontSize,
                                      const UI::Color& color) {
    return {.endDate = state.phase == ZVFocusLiveActivityPhase::focusing ? state.focusEndDate : std::nullopt,
            .startDate = state.timingMode == ZVFocusTimingMode::stopwatch ? state.activeFocusStartDate : std::nullopt,
            .fallbackSeconds = state.remainingFocusSeconds,
            .fontSize = fontSize,
            .color = color};
}

// No start date is set, so a rest cannot count up. Outside the resting phase both the end and the
// seconds are dropped, which gives "00:00" even when the state still carries old rest values.
ZVDynamicCountdownText restCountdown(const testwidgetAttributes::ContentState& state, double fontSize,
                                     const UI::Color& color) {
    const bool resting = state.phase == ZVFocusLiveActivityPhase::resting;
    return {.endDate = resting ? state.restEndDate : std::nullopt,
            .fallbackSeconds = resting ? state.remainingRestSeconds : 0,
            .fontSize = fontSize,
            .color = color};
}

std::vector<UI::View> focusRoundActions(ZVFocusLiveActivityPhase phase) {
    switch (phase) {
        case ZVFocusLiveActivityPhase::focusing:
            return {UI::Embed(pauseAction()), UI::Embed(stopAction())};
        case ZVFocusLiveActivityPhase::focusPaused:
            return {UI::Embed(continueAction()), UI::Embed(stopAction())};
        default:
            return {};
    }
}

UI::View lockScreenEndRestButton() {
    auto label = endRestLabel(11).flexibleFrame({.minWidth = 75, .maxWidth = 104}).frame({.height = 32});
    return UI::Link("quillet://continueislandrestscreen", onRestCapsule(label))
        .modified(UI::Modifiers::AccessibilityLabel{localized("Focus_EndRest_Title")});
}

UI::View islandEndRestButton() {
    return UI::Link("quillet://continueisland", onRestCapsule(endRestLabel(10).frame({.height = 32})));
}

UI::View islandTrailingControls(ZVFocusLiveActivityPhase phase) {
    // Rest phases must be handled first, because focusRoundActions returns an empty list for them
    // and the region would end up empty.
    if (isRestPhase(phase)) return islandEndRestButton();
    auto actions = focusRoundActions(phase);
    if (actions.empty()) return UI::EmptyView();
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 6}, std::move(actions));
}

}  // namespace quillet
