// The share screen's views: each made on first read with its look, texts and images.
#include "Platform/Foundation/Console.h"
#include "Platform/UI/Assets.h"
#include "QuilletShare/CustomColors.h"
#include "QuilletShare/CustomViewController.h"
#include "QuilletShare/ShareScreenViews.h"

namespace quillet {

using Platform::ShareKit::ControlEvent;
using ShareScreenViews::kept;
using ShareScreenViews::localized;
using ShareScreenViews::styleSaveButton;
namespace UI = Platform::UI;

namespace {

// The background panels behind the cards.
void stylePanel(CustomViewController::View& view) {
    // The colour keeps following the appearance, so in the dark one it becomes white at 0.04.
    view.backgroundColor = CustomColors::textColor().withAlphaComponent(0.04);
    view.layer.cornerRadius = 8;
    // Cuts content to the rounded corners.
    view.setClipsToBounds(true);
}

// The cards: their shadow colour is taken from the text colour once, in the appearance current now.
void styleCard(CustomViewController::View& view, Platform::ShareKit::UserInterfaceStyle style) {
    view.backgroundColor = CustomColors::cardColor();
    view.layer.cornerRadius = 8;
    // Clipping must stay off, because the shadow is drawn outside the card's bounds and would be
    // cut away.
    view.setClipsToBounds(false);
    // Resolving yields a fixed colour, so a card made in the light appearance keeps its dark
    // shadow after a switch, and one made in the dark appearance has a white shadow.
    view.layer.shadowColor = CustomColors::textColor().resolved(style);
    view.layer.shadowOpacity = 0.1;
    // With no offset the shadow spreads evenly around the card instead of falling to one side.
    view.layer.shadowOffset = {0, 0};
    view.layer.shadowRadius = 2;
}

// A named image drawn as a template in the text colour at the alpha.
void styleIcon(CustomViewController::ImageView& view, const std::string& name, double alpha) {
    // A name without an image gives an empty picture, so the screen still builds.
    view.image = UI::Assets::image(name).value_or(UI::Image());
    // A template contributes its shape and takes its colour from the tint, so without this the
    // next line would have no visible effect.
    view.drawsImageAsTemplate = true;
    view.tintColor = CustomColors::textColor().withAlphaComponent(alpha);
}

// The labels that show the shared text.
void styleTextLabel(CustomViewController::Label& label) {
    label.textColor = CustomColors::textColor();
    // Zero removes the line limit, which leaves the height of the card to decide how many lines
    // fit.
    label.numberOfLines = 0;
    label.font = UI::Font::system(14, UI::Weight::regular);
}

}  // namespace

// Tries the localised display name, then the plain one, then CFBundleName, and ends with "App". A
// key that is present wins even if its value is empty. CFBundleName is read from the plain
// dictionary alone, so a localised value for it has no influence.
std::string CustomViewController::getAppName(const ShareExtensionBundle& bundle) {
    // The order of this list is the order of precedence.
    for (const auto* dictionary : {&bundle.localizedInfoDictionary, &bundle.infoDictionary}) {
        if (auto it = dictionary->find("CFBundleDisplayName"); it != dictionary->end()) return it->second;
    }
    if (auto it = bundle.infoDictionary.find("CFBundleName"); it != bundle.infoDictionary.end()) return it->second;
    return "App";
}

// Like the other getters here, it passes its member, the identifier and a styling function to
// kept, which runs the styling when the view is first made and hands back the stored view later.
// The identifier is also what the tests search by.
std::shared_ptr<CustomViewController::View> CustomViewController::contentView() {
    return kept(contentView_, "contentView", [](View& v) {
        v.backgroundColor = CustomColors::bgColor();
        v.layer.cornerRadius = 16;
        v.setClipsToBounds(true);
    });
}

std::shared_ptr<CustomViewController::Label> CustomViewController::titleLabel() {
    return kept(titleLabel_, "titleLabel", [](Label& l) {
        l.textColor = CustomColors::textColor();
        l.textAlignment = UI::TextAlignment::center;
        l.font = UI::Font::system(20, UI::Weight::medium);
        // Puts the app name into the localised pattern, giving "Save to Quillet" in English. This
        // happens once, so a later change of language does not reach the label.
        l.text = Platform::formatConsole(localized("ShareExtesionTitle"), {getAppName()});
    });
}

std::shared_ptr<CustomViewController::View> CustomViewController::bgOneView() {
    return kept(bgOneView_, "bgOneView", stylePanel);
}

std::shared_ptr<CustomViewController::View> CustomViewController::cardOneView() {
    // The style is read when the card is first requested, so the moment of that first call decides
    // the shadow's colour for good.
    return kept(cardOneView_, "cardOneView", [this](View& v) { styleCard(v, interfaceStyle()); });
}

std::shared_ptr<CustomViewController::Button> CustomViewController::oneSaveBtn() {
    return kept(oneSaveBtn_, "oneSaveBtn", [this](Button& b) {
        styleSaveButton(b, "ShareExtesionSave_TaskButton");
        // Both save buttons send the same action, and the tag marks this one as the task button.
        b.tag = kTaskButtonTag;
        b.addTarget("didSeleNewPost:", action(&CustomViewController::didSeleNewPost), ControlEvent::touchUpInside);
    });
}

std::shared_ptr<CustomViewController::ImageView> CustomViewController::doneImageView() {
    return kept(doneImageView_, "doneImageView", [](ImageView& v) { styleIcon(v, "share_checkbox_nor", 0.48); });
}

std::shared_ptr<CustomViewController::Label> CustomViewController::oneTitleLabel() {
    // Shares its styling with notesTitleLabel, since both show the same text.
    return kept(oneTitleLabel_, "oneTitleLabel", styleTextLabel);
}

std::shared_ptr<CustomViewController::View> CustomViewController::bgTwoView() {
    return kept(bgTwoView_, "bgTwoView", stylePanel);
}

std::shared_ptr<CustomViewController::View> CustomViewController::cardTwoView() {
    return kept(cardTwoView_, "cardTwoView", [this](View& v) { styleCard(v, interfaceStyle()); });
}

std::shared_ptr<CustomViewController::Button> CustomViewController::twoSaveBtn() {
    return kept(twoSaveBtn_, "twoSaveBtn", [this](Button& b) {
        styleSaveButton(b, "ShareExtesionSave_NotesButton");
        // Marks the note button for the shared handler. Swapping the two tags would swap what the
        // buttons stand for.
        b.tag = kNoteButtonTag;
        b.addTarget("didSeleNewPost:", action(&CustomViewController::didSeleNewPost), ControlEvent::touchUpInside);
    });
}

std::shared_ptr<CustomViewController::ImageView> CustomViewController::doneTwoImageView() {
    return kept(doneTwoImageView_, "doneTwoImageView", [](ImageView& v) { styleIcon(v, "share_checkbox_nor", 0.48); });
}

std::shared_ptr<CustomViewController::TextField> CustomViewController::TwoTitleLabel() {
    // The note's title field only shows its placeholder: its text and text colour stay the platform's.
    return kept(TwoTitleLabel_, "TwoTitleLabel", [](TextField& f) {
        // Keeps the field from taking the tap, so touching it behaves like touching the panel and
        // does not start editing.
        f.userInteractionEnabled = false;
        f.placeholder = localized("ShareExtesion_InputText");
        f.font = UI::Font::system(14, UI::Weight::regular);
    });
}

std::shared_ptr<CustomViewController::Label> CustomViewController::notesTitleLabel() {
    return kept(notesTitleLabel_, "notesTitleLabel", styleTextLabel);
}

std::shared_ptr<CustomViewController::ImageView> CustomViewController::notesTwoImageView() {
    // Drawn at full strength, unlike the checkbox icons at 0.48.
    return kept(notesTwoImageView_, "notesTwoImageView", [](ImageView& v) { styleIcon(v, "share_ic_notes", 1); });
}

std::shared_ptr<CustomViewController::View> CustomViewController::cardTwoLineView() {
    return kept(cardTwoLineView_, "cardTwoLineView", [](View& v) {
        // The view's alpha multiplies that of its colour: 0.5 x 0.24 gives an effective 0.12, the
        // same strength as lineView.
        v.alpha = 0.5;
        v.backgroundColor = CustomColors::textColor().withAlphaComponent(0.24);
    });
}

std::shared_ptr<CustomViewController::View> CustomViewController::lineView() {
    return kept(lineView_, "lineView",
                [](View& v) { v.backgroundColor = CustomColors::textColor().withAlphaComponent(0.12); });
}

std::shared_ptr<CustomViewController::Button> CustomViewController::cacelBtn() {
    return kept(cacelBtn_, "cacelBtn", [this](Button& b) {
        // Styled as the save buttons, in the text colour at alpha 0.32.
        styleSaveButton(b, "Detail_Cancel");
        // Set after styleSaveButton so that it replaces the colour given there.
        b.titleColor = CustomColors::textColor().withAlphaComponent(0.32);
        // The cancel handler takes no button, so a small lambda drops the argument. It holds the
        // bound action by value, because it runs long after this function has returned.
        b.addTarget(
            "cancelBtnClickHandler:",
            [cancel = action(&CustomViewController::cancelBtnClickHandler)](Button&) { cancel(); },
            ControlEvent::touchUpInside);
    });
}

}  // namespace quillet
