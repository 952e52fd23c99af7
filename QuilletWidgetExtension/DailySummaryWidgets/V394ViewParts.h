#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

// Small pieces the summary views share.
namespace quillet {

// The program's image asset of that name (an empty image when it is missing).
Platform::UI::Image v394AssetImage(const std::string& name);

// The view filling the space offered to it, its content placed by the alignment.
Platform::UI::View fillingFrame(const Platform::UI::View& view,
                                Platform::UI::Alignment alignment = Platform::UI::Alignment::center);

// A summary view's canvas over its background: the content built for the scale against the design size (the smaller
// of the two ratios) and the text scale (the environment's, at most textScaleLimit), framed to the offered size
// and centred. The content is built in a geometry reader, once per render.
Platform::UI::View v394ScaledCanvas(const std::shared_ptr<ZVWidgetStyleModel>& style, Platform::UI::Size designSize,
                                    double textScaleLimit, const Platform::UI::EnvironmentValues& environment,
                                    std::function<Platform::UI::View(double scale, double textScale)> content);

// An entry view as a summary widget hands it over: from iOS 17 with a clear container background, because the
// view draws its own background.
Platform::UI::View v394EntryContent(const Platform::UI::View& view);

}  // namespace quillet
