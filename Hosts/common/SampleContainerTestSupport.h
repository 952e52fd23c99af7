#pragma once

// Test helper of the hosts: the bundled sample as a test's container.
#include <filesystem>

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {

// Fills the test's container with a copy of the bundled sample and sets the sample's day: Sunday 15 March 2026,
// 09:30 in Europe/Berlin.
inline void useSampleContainer(quillet::testing::TestEnvironment& test) {
    std::filesystem::copy(QUILLET_SAMPLE_CONTAINER, test.container(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    resetAppGroupForTesting();
    test.env().timeZone = "Europe/Berlin";
    test.setNow("2026-03-15 09:30:00");
}

}  // namespace quillet::hosts
