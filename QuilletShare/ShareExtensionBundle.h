#pragma once

#include <map>
#include <string>

namespace quillet {

// What the share extension's bundle says about itself: its information dictionary, and the localised
// information dictionary (the values of its "InfoPlist" table in the current language).
struct ShareExtensionBundle {
    std::map<std::string, std::string> infoDictionary;
    std::map<std::string, std::string> localizedInfoDictionary;

    // The extension's own bundle.
    static ShareExtensionBundle main();
};

}  // namespace quillet
