#pragma once

#include <filesystem>

namespace quillet::bench {

// Fills the directory with an app-group container of count tasks as the phone app leaves it on the benchmark
// day (useBenchmarkContainer's day and zone): a copy of the bundled sample container (settings, style rows and
// skins), over which are written the five task documents cut from one generated task list (the
// general list, today's rows with their day counts, the 30-day window, today and the days after, this month),
// the summary projection, the month-33002 source and buckets with this month's render days published, and the
// settings that make every widget read them. The same count gives the same container.
void writeGeneratedContainer(const std::filesystem::path& directory, int count);

}  // namespace quillet::bench
