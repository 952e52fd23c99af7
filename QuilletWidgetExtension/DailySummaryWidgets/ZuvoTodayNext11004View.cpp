/*
 * Draws one of today's unfinished tasks and lets the user step through them, focus on one or
 * complete it. A render first settles a single selection from the projection, the category filter
 * and the stored position, then passes it down through the layout helpers and to the widget's
 * link, so they agree on the task. Fetching the candidates must come before reading the stored
 * position, because it syncs the day and filter and may reset that position. Taps run intents from
 * system version 17 on and open app links below it.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004View.h"

#include <algorithm>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/IntentButton.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetCompletionIntents.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SwitchIntents.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::Localization::localizedString;

namespace {

// The layout's square side in design points; the sizes below are given for it and multiplied by
// the scale.
constexpr double kDesignSide = 155;
constexpr double kTextScaleLimit = 1.18;
constexpr const char* kAddTaskURL = "quillet://homeaddtask/11004";

std::string focusURL(int64_t createTime) {
    return "quillet://widgetfocus/11004O" + std::to_string(createTime);
}

// Keeps the order of the input, which the shown position relies on: index 2 means the third
// unfinished task in projection order.
std::vector<ZVWidgetV394Task> unfinishedOf(const std::vector<ZVWidgetV394Task>& tasks) {
    std::vector<ZVWidgetV394Task> unfinished;
    std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(unfinished),
                 [](const auto& t) { return !t.isFinished; });
    return unfinished;
}

}  // namespace

// Just the spellings "ALL" and "All" are special. A filter of "all" is compared like a name and
// keeps only tasks whose category is exactly "all".
bool ZuvoTodayNext11004View::isCandidate(const std::string& categoryFilter, const ZVWidgetV394Task& task) {
    std::string filter = categoryFilter.empty() ? "ALL" : categoryFilter;
    return filter == "ALL" || filter == "All" || task.categoryName == filter;
}

std::vector<ZVWidgetV394Task> ZuvoTodayNext11004View::todayNextCandidates() const {
    const auto& filter = style->todayNextCategoryFilter;
    // Has to run before the stored position is read, as a new day or filter may reset it. An empty
    // filter is passed as "ALL", so switching between the two does not count as a new context.
    syncTodayNextContext(projection->todayKey, filter.empty() ? "ALL" : filter);
    std::vector<ZVWidgetV394Task> candidates;
    for (const auto& task : projection->todayTasks) {
        if (isCandidate(filter, task)) candidates.push_back(task);
    }
    return candidates;
}

std::vector<ZVWidgetV394Task> ZuvoTodayNext11004View::todayNextUnfinishedTasks() const {
    return unfinishedOf(todayNextCandidates());
}

ZuvoTodayNext11004View::Selection ZuvoTodayNext11004View::selection() const {
    auto candidates = todayNextCandidates();
    // Filters the list already fetched instead of calling todayNextUnfinishedTasks(), which would
    // sync the context and collect the candidates a second time.
    auto unfinished = unfinishedOf(candidates);
    // A projection read for this widget counted what it did not keep.
    const auto& counts = projection->todayTaskCounts;
    // With counts present, the lists may be shorter than the real numbers. Say 10 tasks passed the
    // filter, 6 are open and 3 open ones were kept: the totals must be 10 and 6, not the sizes of
    // the lists.
    const size_t candidateCount = counts ? size_t(counts->passed) : candidates.size();
    const size_t unfinishedCount = counts ? size_t(counts->passedOpen) : unfinished.size();
    // No candidates at all does not count as all finished, so 0 of 0 leads to the empty message,
    // while 4 candidates with 0 open lead to the all-done one.
    Selection selection{.candidateCount = candidateCount,
                        .allCandidatesFinished = candidateCount > 0 && unfinishedCount == 0,
                        .unfinishedCount = unfinishedCount};
    const int64_t stored = appGroupDefaults().integer(kTodayNextIndexKey);
    // Clamps the position, which can be too high after tasks were completed: a stored 7 with 3
    // unfinished gives 2. The check for a count above 0 keeps the upper bound from becoming -1. In
    // the other cases the index stays at its default of 0.
    if (unfinishedCount > 0 && stored >= 0) {
        selection.shownIndex = static_cast<size_t>(std::min<int64_t>(stored, int64_t(unfinishedCount) - 1));
    }
    // The index is clamped to the count, not to the kept list, so it is checked against the list
    // before use. If it lies beyond, there is no shown task and the message takes its place.
    if (selection.shownIndex < unfinished.size()) selection.shownTask = unfinished[selection.shownIndex];
    return selection;
}

std::string ZuvoTodayNext11004View::message(const Selection& selection) {
    return localizedString(selection.allCandidatesFinished ? "Widget_V394_TodayNext_AllDone"
                                                           : "Widget_V394_TodayNext_Empty");
}

// Makes a fresh selection, which syncs the context and reads the stored position again. A render
// that already holds a selection uses the static message() instead; the same goes for
// todayNextWidgetURL() and widgetURL().
std::string ZuvoTodayNext11004View::todayNextMessage() const {
    return message(selection());
}

std::string ZuvoTodayNext11004View::widgetURL(const Selection& selection) {
    // The task is tested first, so the focus session is looked up only when there is a createTime
    // to look up.
    if (selection.shownTask && isFocusSessionActive(selection.shownTask->createTime)) {
        return focusURL(selection.shownTask->createTime);
    }
    return kAddTaskURL;
}

std::string ZuvoTodayNext11004View::todayNextWidgetURL() const {
    return widgetURL(selection());
}

std::string ZuvoTodayNext11004View::timeText(const ZVWidgetV394Task& task) {
    // The empty result is a signal to the label helpers, which then leave out the time line and
    // its gap.
    if (task.isOnlyDay || task.occurrenceTriggerTime < 1) return "";
    return v394TaskTimeText(task.occurrenceTriggerTime, false);
}

UI::View ZuvoTodayNext11004View::body(const UI::EnvironmentValues& environment) const {
    // The canvas closure captures this handle, the selection and the environment by value, so it
    // does not depend on the locals of this call.
    auto view = UI::shared(*this);
    // Taken once for both the content and the link. A second call could read a position changed in
    // between and link to another task than the one drawn.
    auto shown = std::make_shared<const Selection>(selection());
    return v394ScaledCanvas(style, {kDesignSide, kDesignSide}, kTextScaleLimit, environment,
                            [view, shown, environment](double scale, double textScale) {
                                return UI::ZStack(UI::Alignment::center,
                                                  {view->paddedContent(*shown, environment, scale, textScale)});
                            })
        .widgetURL(widgetURL(*shown));
}

// The insets leave 155 - 12 - 12 = 131 points of width and 155 - 10 - 13 = 132 of height for the
// column.
UI::View ZuvoTodayNext11004View::paddedContent(const Selection& selection, const UI::EnvironmentValues& environment,
                                               double scale, double textScale) const {
    return UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = 0},
                      {mainColumn(selection, environment, scale, textScale)})
        .padding(
            UI::EdgeInsets{.top = 10 * scale, .leading = 12 * scale, .bottom = 13 * scale, .trailing = 12 * scale});
}

UI::View ZuvoTodayNext11004View::mainColumn(const Selection& selection, const UI::EnvironmentValues& environment,
                                            double scale, double textScale) const {
    auto title = UI::Text(localizedString("Widget_V394_TodayNext"))
                     .font(UI::Font::system(12 * scale * textScale, UI::Weight::regular))
                     .foregroundColor(v394PrimaryTextColor(*style))
                     .lineLimit(1)
                     .minimumScaleFactor(0.72)
                     .frame({.height = 15 * scale, .alignment = UI::Alignment::topLeading});
    // The side padding leaves 131 - 8 = 123 points for the two 36-point circles and the space
    // between them.
    auto bar = UI::HStack({actionBar(selection.shownTask, environment, scale)})
                   .padding(UI::Edges::horizontal, 4 * scale)
                   .frame({.height = 36 * scale});
    // The rows add up to the 132 points inside the padding: 15 + 17.5 + 50 + 13.5 + 36. A change
    // to one height or gap has to be balanced by another.
    return UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = 0},
                      {title, UI::Spacer(17.5 * scale),
                       taskArea(selection, environment, scale, textScale)
                           .frame({.height = 50 * scale, .alignment = UI::Alignment::center}),
                       UI::Spacer(13.5 * scale), bar});
}

UI::View ZuvoTodayNext11004View::taskArea(const Selection& selection, const UI::EnvironmentValues& environment,
                                          double scale, double textScale) const {
    // The return also guards the code below and taskSwitcher(), which read the shown task without
    // testing it again.
    if (!selection.shownTask) return messageText(selection, scale, textScale);
    // The negative padding lets the row reach 4 points beyond the column on each side, 131 + 8 =
    // 139 in all, giving the title more width between the arrows.
    auto switcher = UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 2 * scale},
                               {taskSwitcher(selection, timeText(*selection.shownTask), environment, scale, textScale)})
                        .padding(UI::Edges::horizontal, -4 * scale);
    return fillingFrame(switcher);
}

UI::View ZuvoTodayNext11004View::messageText(const Selection& selection, double scale, double textScale) const {
    auto text = UI::Text(message(selection))
                    .font(UI::Font::system(12 * scale * textScale, UI::Weight::regular))
                    .foregroundColor(todayNextSecondaryTextColor(*style).opacity(0.6))
                    .multilineTextAlignment(UI::TextAlignment::center)
                    .lineLimit(2)
                    .minimumScaleFactor(0.72);
    // The padding comes after the filling frame, so it narrows the whole text area by 7 points on
    // each side.
    return fillingFrame(text).padding(UI::Edges::horizontal, 7 * scale);
}

UI::View ZuvoTodayNext11004View::taskSwitcher(const Selection& selection, const std::string& timeText,
                                              const UI::EnvironmentValues& environment, double scale,
                                              double textScale) const {
    // Needs a selection with a shown task; taskArea() calls this only when there is one.
    const auto& task = *selection.shownTask;
    const bool intents = environment.systemVersion.isAtLeast(17);
    auto arrow = [&](bool present, int64_t step, const char* imageName) {
        // A missing arrow leaves a clear block of the same 24 by 28 points, so the title does not
        // shift at the first or last task.
        if (!present) return UI::ColorView(UI::Color::clear()).frame({.width = 24 * scale, .height = 28 * scale});
        auto label = arrowLabel(imageName, scale);
        // From version 17 on, a widget button can run an intent without opening the app; earlier
        // systems get a link with the step at its end, -1 or 1.
        if (intents) {
            return UI::Button(ZVWidgetV394TodayNextSwitchIntent(step).invocation(), label)
                .buttonStyle(UI::ButtonStyle::plain);
        }
        return UI::Link("quillet://widgettodaynextswitch/" + std::to_string(step), label);
    };
    // The unlimited height makes the whole row between the arrows open the task, not only its
    // text.
    auto link = UI::Link("quillet://widgettodaynexttask/11004O" + std::to_string(task.createTime),
                         taskLabel(timeText, task, scale, textScale))
                    .flexibleFrame({.maxHeight = UI::infinity});
    // The right arrow goes by the unfinished count, so it appears even when the next task was
    // counted but not kept. With 3 unfinished, index 1 has both arrows and index 2 only the left.
    // Adding 1 to the index avoids subtracting from an unsigned count.
    return UI::Group({arrow(selection.shownIndex > 0, -1, "TodayNextArrowLeft"), link,
                      arrow(selection.shownIndex + 1 < selection.unfinishedCount, 1, "TodayNextArrowRight")});
}

// The inner frame sizes the picture, the outer one the larger tap area. Original rendering keeps
// the picture's own colours, so the accent colour does not affect the arrows.
UI::View ZuvoTodayNext11004View::arrowLabel(const std::string& imageName, double scale) const {
    return UI::ImageView(v394AssetImage(imageName))
        .renderingMode(UI::TemplateRenderingMode::original)
        .resizable()
        .scaledToFit()
        .frame({.width = 14 * scale, .height = 14 * scale})
        .frame({.width = 24 * scale, .height = 28 * scale, .alignment = UI::Alignment::center});
}

UI::View ZuvoTodayNext11004View::taskLabel(const std::string& timeText, const ZVWidgetV394Task& task, double scale,
                                           double textScale) const {
    // The gap is dropped together with the time line, so a title on its own stays centred.
    return fillingFrame(
        UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = timeText.empty() ? 0 : 5 * scale},
                   {taskLabelTexts(task, timeText, scale, textScale)}));
}

UI::View ZuvoTodayNext11004View::taskLabelTexts(const ZVWidgetV394Task& task, const std::string& timeText, double scale,
                                                double textScale) const {
    auto title = UI::Text(task.title.empty() ? localizedString("ShareExtesion_Notitle") : task.title)
                     .font(UI::Font::system(14 * scale * textScale, UI::Weight::medium))
                     .foregroundColor(v394PrimaryTextColor(*style))
                     .lineLimit(2)
                     .minimumScaleFactor(0.72)
                     .multilineTextAlignment(UI::TextAlignment::center)
                     .flexibleFrame({.maxWidth = UI::infinity, .alignment = UI::Alignment::center});
    // Returns the title alone, since an empty text would still be a second child of the stack.
    if (timeText.empty()) return title;
    auto time = UI::Text(timeText)
                    .font(UI::Font::system(9 * scale * textScale, UI::Weight::regular))
                    .foregroundColor(todayNextSecondaryTextColor(*style).opacity(0.38))
                    .lineLimit(1)
                    .minimumScaleFactor(0.72);
    return UI::Group({title, time});
}

UI::View ZuvoTodayNext11004View::actionBar(const std::optional<ZVWidgetV394Task>& task,
                                           const UI::EnvironmentValues& environment, double scale) const {
    // Without a task the circles are plain pictures with no action of their own, so a tap on them
    // follows the widget's link. They keep the 36-point size, so the bar looks the same in both
    // states.
    if (!task) {
        const UI::FrameOptions side{.width = 36 * scale, .height = 36 * scale};
        return UI::Group({circleIcon(false, scale).frame(side), UI::Spacer(0), circleIcon(true, scale).frame(side)});
    }
    auto focus = UI::Link(focusURL(task->createTime), circleIconLinkLabel(false, scale));
    return UI::Group({focus, UI::Spacer(0), completeControl(*task, environment, scale)});
}

UI::View ZuvoTodayNext11004View::completeControl(const ZVWidgetV394Task& task, const UI::EnvironmentValues& environment,
                                                 double scale) const {
    if (environment.systemVersion.isAtLeast(17)) {
        // Both branches pass the createTime and the trigger time of the occurrence. In the link
        // they follow one another, each after an O: 1700 and 1800 end it with "O1700O1800".
        ZVWidgetTaskCompletionIntent complete(task.createTime, true, task.occurrenceTriggerTime);
        return UI::Button(complete.invocation(), completeButtonLabel(scale))
            .buttonStyle(UI::ButtonStyle::plain)
            .frame({.width = 36 * scale, .height = 36 * scale});
    }
    return UI::Link("quillet://widgetcomplete11004O" + std::to_string(task.createTime) + "O" +
                        std::to_string(task.occurrenceTriggerTime),
                    circleIconLinkLabel(true, scale));
}

// Sets no size for the whole, so callers must add the 36-point frame that the circle fills; the
// 24-point icon then has 6 points around it.
UI::View ZuvoTodayNext11004View::circleIcon(bool isCheck, double scale) const {
    const auto accent = v394AccentColor(*style);
    auto icon = UI::ImageView(v394AssetImage(isCheck ? "TodayNextCheck" : "iconfocus"))
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .resizable()
                    .scaledToFit()
                    .frame({.width = 24 * scale, .height = 24 * scale})
                    .foregroundColor(accent);
    // The circle comes first and so lies beneath the icon, in the same accent at a fifth of its
    // opacity.
    return UI::ZStack(UI::Alignment::center, {UI::Circle().fill(accent.opacity(0.2)), icon});
}

UI::View ZuvoTodayNext11004View::completeButtonLabel(double scale) const {
    // The content shape limits the button's tap area to the circle, leaving out the corners of the
    // square frame.
    return circleIcon(true, scale).frame({.width = 36 * scale, .height = 36 * scale}).contentShape(UI::Shape::circle());
}

// The link form of the icon, for focus and for completing below version 17; it sets the frame but
// no tap shape.
UI::View ZuvoTodayNext11004View::circleIconLinkLabel(bool isCheck, double scale) const {
    return circleIcon(isCheck, scale).frame({.width = 36 * scale, .height = 36 * scale});
}

}  // namespace quillet
