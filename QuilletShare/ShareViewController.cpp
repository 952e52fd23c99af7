/*
 * Builds a share panel from views made on demand, lays it out with constraints at the bottom of
 * the screen and fills two labels with the shared text. Loading the view drives everything: the
 * accessors create and style each view the first time setUpViews asks for it, makeConstraints
 * positions those same instances, and loadText starts the loads, whose results arrive later on the
 * main queue. One scale factor links the constraint lengths and corner radii, while font sizes
 * stay fixed.
 */
#include "QuilletShare/ShareViewController.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Assets.h"
#include "QuilletShare/CustomColors.h"
#include "QuilletShare/ShareScreenViews.h"
#include "QuilletShare/ShareTextLoading.h"

namespace quillet {

using Platform::ShareKit::activate;
using ShareScreenViews::kept;
using ShareScreenViews::localized;
namespace UI = Platform::UI;

namespace {

// Plain white, clipped to its rounded corners.
void styleWhite(ShareViewController::View& view, double cornerRadius) {
    view.backgroundColor = UI::Color::white();
    view.layer.cornerRadius = cornerRadius;
    view.setClipsToBounds(true);
}

// A single-line label in the text colour.
void styleTextLabel(ShareViewController::Label& label) {
    // Sets no text, so the label stays empty until loadText's callback fills it.
    label.textColor = CustomColors::textColor();
    label.font = UI::Font::system(14, UI::Weight::regular);
    label.numberOfLines = 1;
}

// A missing asset leaves an empty image instead of failing; the icon's constraints fix its size,
// so the layout doesn't move.
void styleImage(ShareViewController::ImageView& view, const std::string& name) {
    view.image = UI::Assets::image(name).value_or(UI::Image());
}

}  // namespace

double ShareViewController::scaled(double length) {
    // The environment is read on each call, but a radius or constraint constant keeps the value it
    // was given. On a phone 414 wide, 16 becomes 16 * 414 / 375 = 17.664; on a pad it stays 16.
    const auto& env = Platform::Environment::current();
    return env.idiom == Platform::DeviceIdiom::pad ? length : length * env.screenWidth / 375;
}

std::shared_ptr<ShareViewController::View> ShareViewController::contentView() {
    // The lambda runs only when the view is made, so later changes to the view survive further
    // reads. As scaled is static, the lambda needs no capture.
    return kept(contentView_, "contentView", [](View& v) { styleWhite(v, scaled(16)); });
}

std::shared_ptr<ShareViewController::Label> ShareViewController::titleLabel() {
    // The title is the localised format alone, without the app name.
    return kept(titleLabel_, "titleLabel", [](Label& l) {
        l.textColor = CustomColors::textColor();
        l.textAlignment = UI::TextAlignment::center;
        l.font = UI::Font::system(20, UI::Weight::medium);
        l.text = localized("ShareExtesionTitle");
    });
}

std::shared_ptr<ShareViewController::View> ShareViewController::bgOneView() {
    return kept(bgOneView_, "bgOneView", [](View& v) {
        // The alpha belongs to the colour, not the view: 4% text colour over the white panel,
        // while the card and button inside stay opaque.
        v.backgroundColor = CustomColors::textColor().withAlphaComponent(0.04);
        v.layer.cornerRadius = scaled(8);
        v.setClipsToBounds(true);
    });
}

std::shared_ptr<ShareViewController::View> ShareViewController::cardOneView() {
    return kept(cardOneView_, "cardOneView", [](View& v) { styleWhite(v, scaled(8)); });
}

std::shared_ptr<ShareViewController::Button> ShareViewController::oneSaveBtn() {
    return kept(oneSaveBtn_, "oneSaveBtn",
                [](Button& b) { ShareScreenViews::styleSaveButton(b, "ShareExtesionSave_TaskButton"); });
}

std::shared_ptr<ShareViewController::ImageView> ShareViewController::doneImageView() {
    return kept(doneImageView_, "doneImageView", [](ImageView& v) { styleImage(v, "share_checkbox_nor"); });
}

std::shared_ptr<ShareViewController::Label> ShareViewController::oneTitleLabel() {
    return kept(oneTitleLabel_, "oneTitleLabel", styleTextLabel);
}

std::shared_ptr<ShareViewController::View> ShareViewController::bgTwoView() {
    return kept(bgTwoView_, "bgTwoView", [](View& v) {
        v.backgroundColor = CustomColors::textColor().withAlphaComponent(0.04);
        v.layer.cornerRadius = scaled(8);
        v.setClipsToBounds(true);
    });
}

std::shared_ptr<ShareViewController::View> ShareViewController::cardTwoView() {
    return kept(cardTwoView_, "cardTwoView", [](View& v) { styleWhite(v, scaled(8)); });
}

std::shared_ptr<ShareViewController::Button> ShareViewController::twoSaveBtn() {
    return kept(twoSaveBtn_, "twoSaveBtn",
                [](Button& b) { ShareScreenViews::styleSaveButton(b, "ShareExtesionSave_NotesButton"); });
}

std::shared_ptr<ShareViewController::ImageView> ShareViewController::doneTwoImageView() {
    return kept(doneTwoImageView_, "doneTwoImageView", [](ImageView& v) { styleImage(v, "share_checkbox_nor"); });
}

std::shared_ptr<ShareViewController::TextField> ShareViewController::TwoTitleLabel() {
    // The one editable view of the panel. The shared text isn't copied here, so the placeholder
    // shows until the user types.
    return kept(TwoTitleLabel_, "TwoTitleLabel", [](TextField& f) {
        f.placeholder = localized("ShareExtesion_InputText");
        f.font = UI::Font::system(14, UI::Weight::regular);
        f.textColor = CustomColors::textColor();
    });
}

std::shared_ptr<ShareViewController::Label> ShareViewController::notesTitleLabel() {
    return kept(notesTitleLabel_, "notesTitleLabel", styleTextLabel);
}

std::shared_ptr<ShareViewController::ImageView> ShareViewController::notesTwoImageView() {
    return kept(notesTwoImageView_, "notesTwoImageView", [](ImageView& v) { styleImage(v, "share_ic_notes"); });
}

std::shared_ptr<ShareViewController::View> ShareViewController::cardTwoLineView() {
    return kept(cardTwoLineView_, "cardTwoLineView", [](View& v) { styleWhite(v, scaled(16)); });
}

void ShareViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The views must share one tree before makeConstraints ties them to each other, so this step
    // comes first. The text arrives after this method has returned, because it is queued on the
    // main queue.
    setUpViews();
    makeConstraints();
    loadText();
}

void ShareViewController::setUpViews() {
    // The template calls the accessors by name, so each one it uses must stay public under that
    // name.
    ShareScreenViews::addCardViews(*this);
}

void ShareViewController::makeConstraints() {
    // Read once, so all lengths below share one factor: 1 on a pad, and 414 / 375 = 1.104 on a
    // phone 414 wide.
    const auto s = scaled(1);
    auto root = view();
    auto content = contentView();
    activate({content->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
              content->heightAnchor().constraintEqualToConstant(515 * s),
              content->widthAnchor().constraintEqualTo(root->widthAnchor()),
              content->bottomAnchor().constraintEqualTo(root->bottomAnchor())});
    auto title = titleLabel();
    // No height is set, so the label's own text height counts, and that doesn't scale with s. The
    // panels hang from the title's bottom edge, so a taller title pushes both down.
    activate({title->topAnchor().constraintEqualTo(content->topAnchor(), 20 * s),
              title->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
              title->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
              title->centerXAnchor().constraintEqualTo(content->centerXAnchor())});

    auto bgOne = bgOneView();
    // Trailing offsets are negative because the constant is added to the other view's edge: -16
    // moves inwards. On a screen 375 wide the panel is 375 - 32 = 343 wide.
    activate({bgOne->topAnchor().constraintEqualTo(title->bottomAnchor(), 33 * s),
              bgOne->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 16 * s),
              bgOne->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -16 * s),
              bgOne->heightAnchor().constraintEqualToConstant(138 * s)});
    auto cardOne = cardOneView();
    // At factor 1 the card covers 16 to 90 of the 138 high panel, which leaves 8 above the save
    // button at 98.
    activate({cardOne->topAnchor().constraintEqualTo(bgOne->topAnchor(), 16 * s),
              cardOne->leadingAnchor().constraintEqualTo(bgOne->leadingAnchor(), 16 * s),
              cardOne->trailingAnchor().constraintEqualTo(bgOne->trailingAnchor(), -16 * s),
              cardOne->heightAnchor().constraintEqualToConstant(74 * s)});
    auto done = doneImageView();
    activate({done->topAnchor().constraintEqualTo(cardOne->topAnchor(), 12 * s),
              done->leadingAnchor().constraintEqualTo(cardOne->leadingAnchor(), 12 * s),
              done->widthAnchor().constraintEqualToConstant(18 * s),
              done->heightAnchor().constraintEqualToConstant(18 * s)});
    auto oneTitle = oneTitleLabel();
    // Top and bottom are both pinned, so the height follows from the card: 74 - 12 - 12 = 50. The
    // text starts 12 + 18 + 8 = 38 from the card's leading edge.
    activate({oneTitle->topAnchor().constraintEqualTo(cardOne->topAnchor(), 12 * s),
              oneTitle->leadingAnchor().constraintEqualTo(done->trailingAnchor(), 8 * s),
              oneTitle->trailingAnchor().constraintEqualTo(cardOne->trailingAnchor(), -8 * s),
              oneTitle->bottomAnchor().constraintEqualTo(cardOne->bottomAnchor(), -12 * s)});
    // The save buttons sit as on the working screen: 40 high, flush with their panel's bottom, inset 16.
    auto oneSave = oneSaveBtn();
    activate({oneSave->bottomAnchor().constraintEqualTo(bgOne->bottomAnchor()),
              oneSave->leadingAnchor().constraintEqualTo(bgOne->leadingAnchor(), 16 * s),
              oneSave->trailingAnchor().constraintEqualTo(bgOne->trailingAnchor(), -16 * s),
              oneSave->heightAnchor().constraintEqualToConstant(40 * s)});

    auto bgTwo = bgTwoView();
    // Placed under bgOne, so a change to the first panel's height moves this one too. With a title
    // 24 high, it runs from 227 to 397 of the panel's 515 at factor 1.
    activate({bgTwo->topAnchor().constraintEqualTo(bgOne->bottomAnchor(), 12 * s),
              bgTwo->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 16 * s),
              bgTwo->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -16 * s),
              bgTwo->heightAnchor().constraintEqualToConstant(170 * s)});
    auto cardTwo = cardTwoView();
    activate({cardTwo->topAnchor().constraintEqualTo(bgTwo->topAnchor(), 16 * s),
              cardTwo->leadingAnchor().constraintEqualTo(bgTwo->leadingAnchor(), 16 * s),
              cardTwo->trailingAnchor().constraintEqualTo(bgTwo->trailingAnchor(), -16 * s),
              cardTwo->heightAnchor().constraintEqualToConstant(106 * s)});
    auto doneTwo = doneTwoImageView();
    activate({doneTwo->topAnchor().constraintEqualTo(cardTwo->topAnchor(), 12 * s),
              doneTwo->leadingAnchor().constraintEqualTo(cardTwo->leadingAnchor(), 12 * s),
              doneTwo->widthAnchor().constraintEqualToConstant(18 * s),
              doneTwo->heightAnchor().constraintEqualToConstant(18 * s)});
    auto field = TwoTitleLabel();
    // Centred on the checkbox rather than pinned to the card's top: the checkbox's centre is at 12
    // + 9 = 21, so the 16 high field covers 13 to 29.
    activate({field->centerYAnchor().constraintEqualTo(doneTwo->centerYAnchor()),
              field->leadingAnchor().constraintEqualTo(doneTwo->trailingAnchor(), 8 * s),
              field->trailingAnchor().constraintEqualTo(cardTwo->trailingAnchor(), -8 * s),
              field->heightAnchor().constraintEqualToConstant(16 * s)});
    auto divider = cardTwoLineView();
    activate({divider->topAnchor().constraintEqualTo(cardTwo->topAnchor(), 35 * s),
              divider->leadingAnchor().constraintEqualTo(cardTwo->leadingAnchor(), 38 * s),
              divider->trailingAnchor().constraintEqualTo(cardTwo->trailingAnchor(), -8 * s),
              divider->heightAnchor().constraintEqualToConstant(1 * s)});
    auto notesIcon = notesTwoImageView();
    // Hangs from the checkbox, not the divider, so moving the divider leaves this row in place, at
    // 12 + 18 + 14 = 44 from the card's top.
    activate({notesIcon->topAnchor().constraintEqualTo(doneTwo->bottomAnchor(), 14 * s),
              notesIcon->leadingAnchor().constraintEqualTo(cardTwo->leadingAnchor(), 12 * s),
              notesIcon->widthAnchor().constraintEqualToConstant(18 * s),
              notesIcon->heightAnchor().constraintEqualToConstant(18 * s)});
    auto notes = notesTitleLabel();
    activate({notes->centerYAnchor().constraintEqualTo(notesIcon->centerYAnchor()),
              notes->leadingAnchor().constraintEqualTo(notesIcon->trailingAnchor(), 8 * s),
              notes->trailingAnchor().constraintEqualTo(cardTwo->trailingAnchor(), -8 * s),
              notes->heightAnchor().constraintEqualToConstant(16 * s)});
    auto twoSave = twoSaveBtn();
    activate({twoSave->bottomAnchor().constraintEqualTo(bgTwo->bottomAnchor()),
              twoSave->leadingAnchor().constraintEqualTo(bgTwo->leadingAnchor(), 16 * s),
              twoSave->trailingAnchor().constraintEqualTo(bgTwo->trailingAnchor(), -16 * s),
              twoSave->heightAnchor().constraintEqualToConstant(40 * s)});
}

void ShareViewController::loadText() {
    auto context = extensionContext();
    if (!context) return;
    // The weak pointer is empty unless a shared_ptr owns the controller, and then the callback
    // would never run. A weak owner also keeps a slow load from prolonging the controller's life;
    // the captured this is used only while showSharedText holds the owner locked.
    showSharedText(*context, weak_from_this(), [this](const std::string& text) {
        oneTitleLabel()->text = text;
        notesTitleLabel()->text = text;
    });
}

}  // namespace quillet
