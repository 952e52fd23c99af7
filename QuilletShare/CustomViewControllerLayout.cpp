// The share screen's tree and its constraint layout. The constants are points, the same on every device.
#include "QuilletShare/CustomViewController.h"
#include "QuilletShare/ShareScreenViews.h"

namespace quillet {

using Platform::ShareKit::activate;

// The tree comes before the constraints, because these tie views to their parents and siblings,
// and views joined by a constraint need a common ancestor.
void CustomViewController::prepareUI() {
    addViews();
    makeConstraints();
    // The action holds the controller weakly, so the recogniser on a view that the controller owns
    // does not keep the controller alive.
    contentView()->addTapGestureRecognizer("tapPost", action(&CustomViewController::tapPost));
}

// The line and the cancel button become direct children of the panel, beside the two card areas,
// which is why their constraints can refer to both the panel and the second area.
void CustomViewController::addViews() {
    ShareScreenViews::addCardViews(*this);
    contentView()->addSubview(lineView());
    contentView()->addSubview(cacelBtn());
}

// Works from the panel down to the cancel button, each block using views placed before it.
// Trailing and bottom constants are negative because they point back into the parent. Each getter
// returns the same kept view on later reads, so these are the views that addViews put into the
// tree.
void CustomViewController::makeConstraints() {
    auto root = view();
    auto content = contentView();
    // The panel has a fixed height of 515 and sits on the bottom edge of the root view, so the
    // vertical sums below do not depend on the display's height.
    activate({content->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
              content->heightAnchor().constraintEqualToConstant(515),
              content->widthAnchor().constraintEqualTo(root->widthAnchor()),
              content->bottomAnchor().constraintEqualTo(root->bottomAnchor())});
    // No height is set, so it comes from the label's own content, and everything chained below the
    // title moves with it. Leading and trailing already centre the label; the centre constraint
    // agrees with them.
    auto title = titleLabel();
    activate({title->topAnchor().constraintEqualTo(content->topAnchor(), 20),
              title->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
              title->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
              title->centerXAnchor().constraintEqualTo(content->centerXAnchor())});

    auto bgOne = bgOneView();
    activate({bgOne->topAnchor().constraintEqualTo(title->bottomAnchor(), 33),
              bgOne->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 16),
              bgOne->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -16),
              bgOne->heightAnchor().constraintEqualToConstant(138)});
    // The card grows with its text between 42 and 74 points. At 74 it ends 90 points down the
    // area, whose 138 points leave the 40-point button starting at 98, so a gap of 8 remains.
    // Raising the maximum means raising the area's height as well.
    auto cardOne = cardOneView();
    activate({cardOne->topAnchor().constraintEqualTo(bgOne->topAnchor(), 16),
              cardOne->leadingAnchor().constraintEqualTo(bgOne->leadingAnchor(), 16),
              cardOne->trailingAnchor().constraintEqualTo(bgOne->trailingAnchor(), -16),
              cardOne->heightAnchor().constraintGreaterThanOrEqualToConstant(42),
              cardOne->heightAnchor().constraintLessThanOrEqualToConstant(74)});
    // With 12 points above it and 18 of its own, the icon is centred in a card of the minimum
    // height: 12 + 18 + 12 = 42.
    auto done = doneImageView();
    activate({done->topAnchor().constraintEqualTo(cardOne->topAnchor(), 12),
              done->leadingAnchor().constraintEqualTo(cardOne->leadingAnchor(), 12),
              done->widthAnchor().constraintEqualToConstant(18), done->heightAnchor().constraintEqualToConstant(18)});
    // Tied to the card at top and bottom, the label is what stretches the card: its height is the
    // card's less 22, from 20 to 52 points.
    auto oneTitle = oneTitleLabel();
    activate({oneTitle->topAnchor().constraintEqualTo(cardOne->topAnchor(), 12),
              oneTitle->leadingAnchor().constraintEqualTo(done->trailingAnchor(), 8),
              oneTitle->trailingAnchor().constraintEqualTo(cardOne->trailingAnchor(), -8),
              oneTitle->bottomAnchor().constraintEqualTo(cardOne->bottomAnchor(), -10),
              oneTitle->heightAnchor().constraintGreaterThanOrEqualToConstant(0)});
    // Hangs from the area's bottom, not from the card, so it stays in place when the card grows.
    auto oneSave = oneSaveBtn();
    activate({oneSave->bottomAnchor().constraintEqualTo(bgOne->bottomAnchor()),
              oneSave->leadingAnchor().constraintEqualTo(bgOne->leadingAnchor(), 16),
              oneSave->trailingAnchor().constraintEqualTo(bgOne->trailingAnchor(), -16),
              oneSave->heightAnchor().constraintEqualToConstant(40)});

    // Follows the first area's bottom. Its height is the same sum with the taller card: 16 + 106 +
    // 8 + 40 = 170.
    auto bgTwo = bgTwoView();
    activate({bgTwo->topAnchor().constraintEqualTo(bgOne->bottomAnchor(), 12),
              bgTwo->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 16),
              bgTwo->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -16),
              bgTwo->heightAnchor().constraintEqualToConstant(170)});
    // Holds two rows, the text field above the divider and the notes below it. Only the notes
    // label is tied to the bottom, so it alone takes up the growth from 68 to 106.
    auto cardTwo = cardTwoView();
    activate({cardTwo->topAnchor().constraintEqualTo(bgTwo->topAnchor(), 16),
              cardTwo->leadingAnchor().constraintEqualTo(bgTwo->leadingAnchor(), 16),
              cardTwo->trailingAnchor().constraintEqualTo(bgTwo->trailingAnchor(), -16),
              cardTwo->heightAnchor().constraintGreaterThanOrEqualToConstant(68),
              cardTwo->heightAnchor().constraintLessThanOrEqualToConstant(106)});
    auto doneTwo = doneTwoImageView();
    activate({doneTwo->topAnchor().constraintEqualTo(cardTwo->topAnchor(), 12),
              doneTwo->leadingAnchor().constraintEqualTo(cardTwo->leadingAnchor(), 12),
              doneTwo->widthAnchor().constraintEqualToConstant(18),
              doneTwo->heightAnchor().constraintEqualToConstant(18)});
    // Centred on its icon instead of hung from the card: the icon's middle is 21 points down, so
    // the 16-point field spans 13 to 29.
    auto field = TwoTitleLabel();
    activate({field->centerYAnchor().constraintEqualTo(doneTwo->centerYAnchor()),
              field->leadingAnchor().constraintEqualTo(doneTwo->trailingAnchor(), 8),
              field->trailingAnchor().constraintEqualTo(cardTwo->trailingAnchor(), -8),
              field->heightAnchor().constraintEqualToConstant(16)});
    // The inset of 38 is the icon's 12 + 18 and the gap of 8, so the divider starts level with the
    // text. At 35 it lies between the first icon's end at 30 and the notes row's start at 44;
    // moving either row means moving it too.
    auto divider = cardTwoLineView();
    activate({divider->topAnchor().constraintEqualTo(cardTwo->topAnchor(), 35),
              divider->leadingAnchor().constraintEqualTo(cardTwo->leadingAnchor(), 38),
              divider->trailingAnchor().constraintEqualTo(cardTwo->trailingAnchor(), -8),
              divider->heightAnchor().constraintEqualToConstant(0.5)});
    auto notesIcon = notesTwoImageView();
    activate({notesIcon->topAnchor().constraintEqualTo(doneTwo->bottomAnchor(), 14),
              notesIcon->leadingAnchor().constraintEqualTo(cardTwo->leadingAnchor(), 12),
              notesIcon->widthAnchor().constraintEqualToConstant(18),
              notesIcon->heightAnchor().constraintEqualToConstant(18)});
    // Starts 44 points down the card and ends 10 above its bottom, so its height is the card's
    // less 54: 14 to 52 points, the same maximum as the first card's label.
    auto notes = notesTitleLabel();
    activate({notes->topAnchor().constraintEqualTo(doneTwo->bottomAnchor(), 14),
              notes->leadingAnchor().constraintEqualTo(notesIcon->trailingAnchor(), 8),
              notes->trailingAnchor().constraintEqualTo(cardTwo->trailingAnchor(), -8),
              notes->bottomAnchor().constraintEqualTo(cardTwo->bottomAnchor(), -10),
              notes->heightAnchor().constraintGreaterThanOrEqualToConstant(0)});
    auto twoSave = twoSaveBtn();
    activate({twoSave->bottomAnchor().constraintEqualTo(bgTwo->bottomAnchor()),
              twoSave->leadingAnchor().constraintEqualTo(bgTwo->leadingAnchor(), 16),
              twoSave->trailingAnchor().constraintEqualTo(bgTwo->trailingAnchor(), -16),
              twoSave->heightAnchor().constraintEqualToConstant(40)});

    // Measured from the panel's bottom, unlike the areas above, which are chained from the top.
    // The line's top is at 434 and the second area ends at 373 plus the title's height, so a title
    // taller than 61 points would push that area over the line.
    auto line = lineView();
    activate({line->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -80),
              line->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
              line->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
              line->heightAnchor().constraintEqualToConstant(1)});
    // Takes its side insets from the second area, so a change there moves this button too. It
    // spans 451 to 481 of the panel's 515 points, leaving 34 below it.
    auto cancel = cacelBtn();
    activate({cancel->topAnchor().constraintEqualTo(line->bottomAnchor(), 16),
              cancel->leadingAnchor().constraintEqualTo(bgTwo->leadingAnchor()),
              cancel->trailingAnchor().constraintEqualTo(bgTwo->trailingAnchor()),
              cancel->heightAnchor().constraintEqualToConstant(30)});
}

}  // namespace quillet
