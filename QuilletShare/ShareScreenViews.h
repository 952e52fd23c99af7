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

// Puts the panel and its title and two cards, each with its save button, in the screen's view.
template <typename Screen>
void addCardViews(Screen& screen) {
    screen.view()->addSubview(screen.contentView());
    screen.contentView()->addSubview(screen.titleLabel());
    screen.contentView()->addSubview(screen.bgOneView());
    screen.bgOneView()->addSubview(screen.cardOneView());
    screen.bgOneView()->addSubview(screen.oneSaveBtn());
    screen.cardOneView()->addSubview(screen.doneImageView());
    screen.cardOneView()->addSubview(screen.oneTitleLabel());
    screen.contentView()->addSubview(screen.bgTwoView());
    screen.bgTwoView()->addSubview(screen.cardTwoView());
    screen.bgTwoView()->addSubview(screen.twoSaveBtn());
    screen.cardTwoView()->addSubview(screen.doneTwoImageView());
    screen.cardTwoView()->addSubview(screen.TwoTitleLabel());
    screen.cardTwoView()->addSubview(screen.notesTitleLabel());
    screen.cardTwoView()->addSubview(screen.notesTwoImageView());
    screen.cardTwoView()->addSubview(screen.cardTwoLineView());
}

}  // namespace ShareScreenViews

}  // namespace quillet
