#pragma once

namespace quillet::bench {

// Europe/Berlin on 2026-03-15 10:00 UTC (a Sunday), so that every benchmark run sees the same day.
void useBenchmarkDay();

// The benchmark day, inside an extension, with a fresh per-process container under the temporary directory.
void useBenchmarkContainer();

}  // namespace quillet::bench
