#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarModel.h"

namespace quillet {

// The medium month calendar of widget 32001: on the left the selected day's title over the month grid (the
// whole column opens the phone app on the selected day), on the right up to five tasks of the selected day or
// a single text. Every render loads the state anew (reloadState) and draws from it.
struct ZuvoMediumMonth32001View {
    static constexpr std::string_view viewName = "ZuvoMediumMonth32001View";
    static constexpr size_t kMaximumRows = 5;

    // An intent declared with the view that only prints its month text; no control runs it.
    class MediumMonthIntent : public Platform::AppIntents::AppIntent {
    public:
        static constexpr const char* kTypeName = "MediumMonthIntent";
        static constexpr const char* kMonthDateString = "monthDateString";

        std::optional<std::string> monthDateString;

        std::string typeName() const override { return kTypeName; }
        std::string title() const override { return kTypeName; }
        Platform::AppIntents::Parameters parameters() const override;
        std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
        Platform::AppIntents::IntentResult perform() override;
    };

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    MonthViewState state;  // as the entry view starts it
    bool hasInitialized = false;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The state this render draws (writes "isAllTasksCompete32001" and "32001").
    MonthViewState reloadState() const;
    // How far the skin picture is moved down: 0 for "Galaxy" and for the medium-image skins drawing a medium
    // picture (or none), -75 for those skins' other pictures, -85 for every other skin or none.
    double backgroundImageOffset() const;

    Platform::UI::View skinLayout(const Platform::UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                  Platform::UI::Size geometry) const;
    Platform::UI::View monthColumn(const Platform::UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                   Platform::UI::Size geometry) const;
    Platform::UI::View selectedDayHeader(const Platform::UI::EnvironmentValues& environment,
                                         const MonthViewState& loaded) const;
    std::vector<Platform::UI::View> monthGridCells(const MonthViewState& loaded) const;
    // The rows of the selected day with a spacer, or the empty or all-done text.
    std::vector<Platform::UI::View> selectedDayRows(const Platform::UI::EnvironmentValues& environment,
                                                    const MonthViewState& loaded, Platform::UI::Size geometry) const;
    Platform::UI::View selectedDayRow(const Platform::UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                      size_t index, Platform::UI::Size geometry) const;
    // The all-done text when every task of the day is done and hidden, else the empty-day text.
    Platform::UI::View emptyDayText(const Platform::UI::EnvironmentValues& environment,
                                    const MonthViewState& loaded) const;
};

}  // namespace quillet
