#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/DailyInspirationQuotes.h"

namespace quillet {

// The daily-inspiration widget's view: today's date and progress on the left, the saying of the day with its
// author on the right above four shortcuts into the phone app; the whole widget opens the task home.
struct ZuvoDailyInspiration42004View {
    static constexpr std::string_view viewName = "ZuvoDailyInspiration42004View";

    std::shared_ptr<const ZVWidgetV394Projection> projection;  // never null
    std::shared_ptr<ZVWidgetStyleModel> style;                 // never null

    // What the progress block shows, from today's tasks and counts.
    struct Progress {
        int64_t unfinished = 0;
        int64_t done = 0;
        bool hasTasks = false;
    };
    Progress progress() const;

    // The quote the projection's day key picks in the app language (an empty quote when the list is empty).
    ZVWidgetV394DailyInspirationQuote todayQuote() const;
    // The projection's day ("yyyyMMdd" in the current calendar); now when the key is no day.
    Platform::Date displayDate() const;
    static std::string monthAbbreviation(Platform::Date date);

    Platform::UI::Color inspirationDateTextColor() const;
    Platform::UI::Color inspirationTertiaryTextColor() const;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    Platform::UI::View inspirationCanvas(double scale, double textScale) const;
    Platform::UI::View inspirationContent(double scale, double textScale) const;
    Platform::UI::View dateAndProgressColumn(double scale, double textScale) const;
    Platform::UI::View progressBlock(double scale, double textScale) const;
    Platform::UI::View quoteColumn(double scale, double textScale) const;
    Platform::UI::View shortcutIcons(double scale) const;
    Platform::UI::View shortcutIconLabel(const std::string& imageName, double scale) const;
    Platform::UI::View shortcutIcon(const std::string& imageName, double scale) const;
};

}  // namespace quillet
