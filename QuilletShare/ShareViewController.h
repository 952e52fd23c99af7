#pragma once

#include <memory>

#include "Platform/ShareKit/Button.h"
#include "Platform/ShareKit/ImageView.h"
#include "Platform/ShareKit/Label.h"
#include "Platform/ShareKit/TextField.h"
#include "Platform/ShareKit/View.h"
#include "Platform/ShareKit/ViewController.h"

namespace quillet {

// A second share screen that nothing in the extension names: nearly the panel of CustomViewController, sized to
// the screen's width, that shows the shared text but has no actions (it never saves, completes or cancels).
// Every length is scaled by the screen width over 375 on a phone and kept as it is on a tablet. Made with
// std::make_shared; runs on the main queue.
class ShareViewController : public Platform::ShareKit::ViewController {
public:
    using View = Platform::ShareKit::View;
    using Label = Platform::ShareKit::Label;
    using TextField = Platform::ShareKit::TextField;
    using ImageView = Platform::ShareKit::ImageView;
    using Button = Platform::ShareKit::Button;

    // The views, each made and styled on its first read and kept.
    std::shared_ptr<View> contentView();
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<View> bgOneView();
    std::shared_ptr<View> cardOneView();
    std::shared_ptr<Button> oneSaveBtn();
    std::shared_ptr<ImageView> doneImageView();
    std::shared_ptr<Label> oneTitleLabel();
    std::shared_ptr<View> bgTwoView();
    std::shared_ptr<View> cardTwoView();
    std::shared_ptr<Button> twoSaveBtn();
    std::shared_ptr<ImageView> doneTwoImageView();
    std::shared_ptr<TextField> TwoTitleLabel();
    std::shared_ptr<Label> notesTitleLabel();
    std::shared_ptr<ImageView> notesTwoImageView();
    std::shared_ptr<View> cardTwoLineView();

protected:
    // The base class's step, then the views and their constraints, then the text load.
    void viewDidLoad() override;

private:
    // A length of the design as it is used on this device.
    static double scaled(double length);
    void setUpViews();
    void makeConstraints();
    void loadText();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<View> bgOneView_;
    std::shared_ptr<View> cardOneView_;
    std::shared_ptr<Button> oneSaveBtn_;
    std::shared_ptr<ImageView> doneImageView_;
    std::shared_ptr<Label> oneTitleLabel_;
    std::shared_ptr<View> bgTwoView_;
    std::shared_ptr<View> cardTwoView_;
    std::shared_ptr<Button> twoSaveBtn_;
    std::shared_ptr<ImageView> doneTwoImageView_;
    std::shared_ptr<TextField> TwoTitleLabel_;
    std::shared_ptr<Label> notesTitleLabel_;
    std::shared_ptr<ImageView> notesTwoImageView_;
    std::shared_ptr<View> cardTwoLineView_;
};

}  // namespace quillet
