#pragma once

namespace quillet::bench {

// Points the environment at a fresh per-process container under the temporary directory, inside an extension,
// in Europe/Berlin on 2026-03-15 10:00 UTC, so that every benchmark run sees the same day.
void useBenchmarkContainer();

}  // namespace quillet::bench
