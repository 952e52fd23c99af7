// Configuration archives (the host's --config file): applied to a list and a week widget's intent, whose typed
// parameters are then read. A restored intent archives to what restores it again.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Hosts/common/ConfigurationArchive.h"
#include "Platform/Intents/Intent.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;

namespace {

// Compares archives rather than intents, so Intent needs only a default constructor, archive and
// restore. A value that restore drops or changes shows up as a different second archive.
template <typename Intent>
void checkRoundTrip(const Intent& intent) {
    auto archived = intent.archive();
    Intent again;
    if (!again.restore(archived) || again.archive() != archived) {
        fuzzing::fail("a restored configuration does not restore from its own archive");
    }
}

// The results are dropped: the calls are there to run the typed conversions on whatever the
// archive held.
void readParameters(const Custom12001ConfigurationIntent& intent) {
    if (auto background = intent.dynamicBackground()) {
        background->skinId();
        background->isLightSkin();
    }
    if (auto category = intent.dynamicCategory()) category->identifier();
    intent.dynamicFontSize();
    intent.dynamicList();
    if (auto completed = intent.dynamicShowCompleted()) completed->boolValue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    // With exceptions off, malformed JSON gives a discarded value instead of throwing, and the
    // in-memory checks are skipped.
    auto archive = Platform::Intents::Archive::parse(data, data + size, nullptr, /*allow_exceptions*/ false);
    if (!archive.is_discarded()) {
        if (auto list = Custom12001ConfigurationIntent::initWithCoder(archive)) {
            readParameters(*list);
            checkRoundTrip(*list);
        }
        if (auto week = Custom33002ConfigurationIntent::initWithCoder(archive)) checkRoundTrip(*week);
        if (auto small = QuilletViewSmallIntent::initWithCoder(archive)) checkRoundTrip(*small);
        Custom12001ConfigurationIntentResponse::initWithCoder(archive);
    }

    // Runs even when the parse above failed, so the file path meets malformed input too.
    fuzzing::writeContainerFile("config.json", fuzzing::text(data, size));
    Custom13001ConfigurationIntent intent;
    try {
        // invalid_argument is an accepted answer to a bad archive; any other exception leaves the
        // function and ends the run as a crash.
        hosts::applyConfigurationArchive(intent, (fuzzing::container() / "config.json").string());
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
