// Linked into the tests of the data layer and above: every test environment forgets the resolved app group
// (container, settings suite, style database), so that each test sees its own container.

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet::testing {
namespace {

[[maybe_unused]] const bool registered = (TestEnvironment::addReset(&resetAppGroupForTesting), true);

}  // namespace
}  // namespace quillet::testing
