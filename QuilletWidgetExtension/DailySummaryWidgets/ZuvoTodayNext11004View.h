#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

namespace quillet {

// The today-next widget's view: one of today's unfinished tasks of the configured category with arrows to the
// previous and next one, its focus and complete controls, or a message when there is none. The shown position
// is stored in the settings suite ("widgetV394.todayNext.index"); it starts again at the first task on a new
// day or category.
struct ZuvoTodayNext11004View {
    static constexpr std::string_view viewName = "ZuvoTodayNext11004View";

    std::shared_ptr<const ZVWidgetV394Projection> projection;  // never null
    std::shared_ptr<ZVWidgetStyleModel> style;                 // never null

    // What one render shows, decided once: the candidates' count, whether all are finished, the unfinished
    // count and the shown task with its position.
    struct Selection {
        size_t candidateCount = 0;
        bool allCandidatesFinished = false;
        size_t unfinishedCount = 0;
        size_t shownIndex = 0;
        std::optional<ZVWidgetV394Task> shownTask;
    };

    // Whether a task of today is a candidate of the category filter ("ALL" when empty; "ALL" and "All" keep every
    // task, any other name only its own, case counting).
    static bool isCandidate(const std::string& categoryFilter, const ZVWidgetV394Task& task);
    // Today's tasks of the category filter, after storing today's context (which may reset the stored position).
    // A projection read for this widget holds the unfinished ones up to the stored position and counts the rest.
    std::vector<ZVWidgetV394Task> todayNextCandidates() const;
    std::vector<ZVWidgetV394Task> todayNextUnfinishedTasks() const;
    // The position clamped to the unfinished candidates: the stored one up to the last, 0 below 0 or without any.
    Selection selection() const;
    // "Widget_V394_TodayNext_AllDone" when there are candidates and all are finished, else
    // "Widget_V394_TodayNext_Empty"; localised.
    std::string todayNextMessage() const;
    // The focus session's link while the shown task has one running, else the add-task link.
    std::string todayNextWidgetURL() const;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The layout, in design points times `scale`, fonts also times `textScale`.
    Platform::UI::View paddedContent(const Selection& selection, const Platform::UI::EnvironmentValues& environment,
                                     double scale, double textScale) const;
    Platform::UI::View mainColumn(const Selection& selection, const Platform::UI::EnvironmentValues& environment,
                                  double scale, double textScale) const;
    Platform::UI::View taskArea(const Selection& selection, const Platform::UI::EnvironmentValues& environment,
                                double scale, double textScale) const;
    Platform::UI::View messageText(const Selection& selection, double scale, double textScale) const;
    Platform::UI::View taskSwitcher(const Selection& selection, const std::string& timeText,
                                    const Platform::UI::EnvironmentValues& environment, double scale,
                                    double textScale) const;
    Platform::UI::View taskLabel(const std::string& timeText, const ZVWidgetV394Task& task, double scale,
                                 double textScale) const;
    Platform::UI::View taskLabelTexts(const ZVWidgetV394Task& task, const std::string& timeText, double scale,
                                      double textScale) const;
    Platform::UI::View actionBar(const std::optional<ZVWidgetV394Task>& task,
                                 const Platform::UI::EnvironmentValues& environment, double scale) const;
    Platform::UI::View completeControl(const ZVWidgetV394Task& task, const Platform::UI::EnvironmentValues& environment,
                                       double scale) const;
    Platform::UI::View circleIcon(bool isCheck, double scale) const;
    Platform::UI::View completeButtonLabel(double scale) const;
    Platform::UI::View circleIconLinkLabel(bool isCheck, double scale) const;
    Platform::UI::View arrowLabel(const std::string& imageName, double scale) const;

    // The shown task's time line: empty for an all-day task or an occurrence time below 1.
    static std::string timeText(const ZVWidgetV394Task& task);
    static std::string message(const Selection& selection);
    static std::string widgetURL(const Selection& selection);
};

}  // namespace quillet
