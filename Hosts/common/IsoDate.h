#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"

// The hosts' ISO-8601 dates (--now, the dates of printed timelines), read and written by hand rather than with
// ICU's date formats, whose first use costs a host process milliseconds.
namespace quillet::hosts {

// yyyy-MM-ddTHH:mm, with seconds, with a fraction of a second after "." or "," (kept whole), with an offset "Z",
// "+HH:MM", "+HHMM" or "+HH"; without one, in the zone. Or a plain day: its midnight in the zone. None for any other
// text.
std::optional<Platform::Date> parseIsoDate(const std::string& text, const std::string& timeZone);

// The date's whole second in the zone as yyyy-MM-ddTHH:mm:ss with its offset ("Z" at UTC, else "+HH:MM").
std::string isoDateText(Platform::Date date, const std::string& timeZone);

}  // namespace quillet::hosts
