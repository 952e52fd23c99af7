#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Localization.h"
#include "Platform/ShareKit/Button.h"
#include "QuilletShare/CustomColors.h"

namespace quillet {

// What the two share screens' views have in common.
namespace ShareScreenViews {

// The slot's view: made, named and styled by `make` on the first read, then kept.
template <typename T, typename Make>
std::shared_ptr<T> kept(std::shared_ptr<T>& slot, const char* identifier, Make make) {
    if (!slot) {
        slot = std::make_shared<T>();
        slot->identifier = identifier;
        make(*slot);
    }
    return slot;
}

inline std::string localized(const std::string& key) {
    return Platform::Localization::localizedString(key);
}

// A save button: its localised title in 0x0091FF, 16 pt regular, shrinking to fit the button's width.
inline void styleSaveButton(Platform::ShareKit::Button& button, const std::string& titleKey) {
    button.title = localized(titleKey);
    button.titleColor = CustomColors::colorWithHex(0x0091FF, 1);
    button.titleFont = Platform::UI::Font::system(16, Platform::UI::Weight::regular);
    button.adjustsFontSizeToFitWidth = true;
}

}  // namespace ShareScreenViews

}  // namespace quillet
