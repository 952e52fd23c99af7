// The settings suite's file (an XML or binary property list): parsed directly and read through a suite with every
// typed getter. Whatever is read must survive being written: the suite rewrites the whole file on every change.
#include <set>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;
using Platform::PropertyList::parseDictionary;

namespace {

std::set<std::string> keysOf(const Platform::PropertyValue::Dictionary& dictionary) {
    std::set<std::string> keys;
    for (const auto& entry : dictionary) keys.insert(entry.first);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string bytes = fuzzing::text(data, size);

    if (auto dictionary = parseDictionary(bytes)) {
        auto written = parseDictionary(Platform::PropertyList::serialize(*dictionary));
        if (!written) fuzzing::fail("settings that were read cannot be read once written");
        if (keysOf(*written) != keysOf(*dictionary)) fuzzing::fail("writing settings changes their keys");
    }

    fuzzing::writeContainerFile("suite.plist", bytes);
    Platform::UserDefaults defaults(fuzzing::container() / "suite.plist");
    for (const auto& [key, value] : defaults.dictionaryRepresentation()) {
        defaults.object(key);
        defaults.string(key);
        defaults.integer(key);
        defaults.doubleValue(key);
        defaults.boolean(key);
        defaults.data(key);
        defaults.array(key);
        defaults.dictionary(key);
    }
    return 0;
}
