#pragma once

#include <string>

#include "Platform/UI/View.h"

// Small pieces the summary views share.
namespace quillet {

// The program's image asset of that name (an empty image when it is missing).
Platform::UI::Image v394AssetImage(const std::string& name);

// The view filling the space offered to it, its content placed by the alignment.
Platform::UI::View fillingFrame(const Platform::UI::View& view,
                                Platform::UI::Alignment alignment = Platform::UI::Alignment::center);

// An entry view as a summary widget hands it over: from iOS 17 with a clear container background, because the
// view draws its own background.
Platform::UI::View v394EntryContent(const Platform::UI::View& view);

}  // namespace quillet
