#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/ShareKit/Button.h"
#include "Platform/ShareKit/ImageView.h"
#include "Platform/ShareKit/Label.h"
#include "Platform/ShareKit/TextField.h"
#include "Platform/ShareKit/View.h"
#include "Platform/ShareKit/ViewController.h"
#include "QuilletShare/ShareExtensionBundle.h"

namespace quillet {

// The share screen: a panel at the bottom of the display that shows the shared text in two cards, saves it as
// a new task (the first button, or a tap anywhere else on the panel) or a new note (the second button) by
// opening the phone app with a deep link, or cancels the share. It keeps no state but its views: the shared
// text lives only as the two labels' text. Made with std::make_shared; runs on the main queue.
class CustomViewController : public Platform::ShareKit::ViewController {
public:
    using View = Platform::ShareKit::View;
    using Label = Platform::ShareKit::Label;
    using TextField = Platform::ShareKit::TextField;
    using ImageView = Platform::ShareKit::ImageView;
    using Button = Platform::ShareKit::Button;

    // The tags of the save buttons, which choose the link.
    static constexpr int64_t kTaskButtonTag = 521;
    static constexpr int64_t kNoteButtonTag = 522;

    // The screen's views: each is made and styled on its first read and kept; a setter replaces the kept view.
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
    std::shared_ptr<View> lineView();
    std::shared_ptr<Button> cacelBtn();

    void setContentView(std::shared_ptr<View> view) { contentView_ = std::move(view); }
    void setTitleLabel(std::shared_ptr<Label> view) { titleLabel_ = std::move(view); }
    void setBgOneView(std::shared_ptr<View> view) { bgOneView_ = std::move(view); }
    void setCardOneView(std::shared_ptr<View> view) { cardOneView_ = std::move(view); }
    void setOneSaveBtn(std::shared_ptr<Button> view) { oneSaveBtn_ = std::move(view); }
    void setDoneImageView(std::shared_ptr<ImageView> view) { doneImageView_ = std::move(view); }
    void setOneTitleLabel(std::shared_ptr<Label> view) { oneTitleLabel_ = std::move(view); }
    void setBgTwoView(std::shared_ptr<View> view) { bgTwoView_ = std::move(view); }
    void setCardTwoView(std::shared_ptr<View> view) { cardTwoView_ = std::move(view); }
    void setTwoSaveBtn(std::shared_ptr<Button> view) { twoSaveBtn_ = std::move(view); }
    void setDoneTwoImageView(std::shared_ptr<ImageView> view) { doneTwoImageView_ = std::move(view); }
    void setTwoTitleLabel(std::shared_ptr<TextField> view) { TwoTitleLabel_ = std::move(view); }
    void setNotesTitleLabel(std::shared_ptr<Label> view) { notesTitleLabel_ = std::move(view); }
    void setNotesTwoImageView(std::shared_ptr<ImageView> view) { notesTwoImageView_ = std::move(view); }
    void setCardTwoLineView(std::shared_ptr<View> view) { cardTwoLineView_ = std::move(view); }
    void setLineView(std::shared_ptr<View> view) { lineView_ = std::move(view); }
    void setCacelBtn(std::shared_ptr<Button> view) { cacelBtn_ = std::move(view); }

    // --- The flow ---
    // Starts loading the shared text; each string that arrives fills both labels on the main queue.
    void getPostText();
    // Saves with the tapped save button: opens its link, then completes the request with no items.
    void didSeleNewPost(Button& sender);
    // A tap elsewhere on the panel: saves as a task.
    void tapPost();
    // Builds the link of the button's tag with the first label's text and has the first responder from the
    // controller's next but one that answers the open-URL message open it. It does not end the request.
    void openAppWithButton(const Button& button);
    // Cancels the request with the error "CustomShareError" 3072.
    void cancelBtnClickHandler();

    // The app's name for the title: the bundle's localised display name, else its display name, else its
    // bundle name, else "App".
    static std::string getAppName(const ShareExtensionBundle& bundle = ShareExtensionBundle::main());

protected:
    // The base class's step, then the views (prepareUI), then the text load.
    void viewDidLoad() override;

private:
    // Adds the views to their parents, lays them out by constraints and adds the panel's tap recogniser.
    void prepareUI();
    void addViews();
    void makeConstraints();
    // An action for a control or recogniser that runs on this controller while it lives.
    template <typename... Args>
    std::function<void(Args...)> action(void (CustomViewController::*method)(Args...));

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
    std::shared_ptr<View> lineView_;
    std::shared_ptr<Button> cacelBtn_;
};

template <typename... Args>
std::function<void(Args...)> CustomViewController::action(void (CustomViewController::*method)(Args...)) {
    // Controls and recognisers hold their target weakly, as the platform's do.
    std::weak_ptr<ViewController> weak = weak_from_this();
    return [weak, method](Args... args) {
        if (auto self = weak.lock()) (static_cast<CustomViewController&>(*self).*method)(args...);
    };
}

}  // namespace quillet
