#pragma once

#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"

// Where the background options come from besides the option document: the widget's preferred skins and the
// records built into the extension for skins the document does not describe.
namespace quillet {

// The default skins followed by the skin ids stored under the key in the app group's settings suite (a text of
// comma-separated ids; blanks around an id are ignored, empty pieces dropped), each id once, at its first place.
// A value that is absent or not text gives the defaults alone.
std::vector<std::string> preferredSkinIDs(const std::string& settingsKey, const std::vector<std::string>& defaults);

// The built-in description of a skin: fixed colours and image names for "RainyGlow", "Galaxy", "blue", "white",
// "dark", "black", "sunflower" and "pinkScene1"; any other id is a theme type 4 cover skin without colours.
ZVWidgetBackgroundModel builtInBackgroundRecord(const std::string& skinID);

// The localised "WidgetEditName_<id>Title", or the id itself when that key has no translation.
std::string skinDisplayName(const std::string& skinID);

}  // namespace quillet
