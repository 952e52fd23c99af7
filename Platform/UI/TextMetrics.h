#pragma once

#include <cstddef>
#include <string_view>

#include "Platform/UI/Font.h"

namespace quillet::Platform::UI {

// How much room text takes in the system font, as texts, labels and text fields measure it. The measures stand in for
// the font's own: a line is 1.2 em high, a narrow character 0.5 em wide, a wide one (East Asian wide and
// full-width characters, most emoji) 1 em; combining marks and format characters take no room.
namespace TextMetrics {

double lineHeight(const Font& font);
// The width of the text set on one line (line breaks ignored).
double width(std::string_view text, const Font& font);
// The lines the text takes when wrapped to the width: lines break between words (and at line breaks in the
// text); a word wider than a line breaks between characters. Counting stops at `limit` lines when it is not 0.
// Empty text takes no line.
size_t lineCount(std::string_view text, const Font& font, double width, size_t limit = 0);

}  // namespace TextMetrics

}  // namespace quillet::Platform::UI
