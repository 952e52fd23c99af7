#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Assets.h"

namespace quillet {

namespace UI = Platform::UI;

UI::Image v394AssetImage(const std::string& name) {
    return UI::Assets::image(name).value_or(UI::Image());
}

UI::View fillingFrame(const UI::View& view, UI::Alignment alignment) {
    return view.flexibleFrame({.maxWidth = UI::infinity, .maxHeight = UI::infinity, .alignment = alignment});
}

UI::View v394EntryContent(const UI::View& view) {
    if (!Platform::Environment::current().systemVersion.isAtLeast(17)) return view;
    return view.containerBackground(UI::ColorView(UI::Color::clear()));
}

}  // namespace quillet
