/*
 * Runs the new-post form: a title field and a content box on one panel, with the screen as
 * delegate of both. Each text is copied into its string when editing ends. Publishing logs the two
 * strings and pushes the login screen. While the content box is being edited the whole panel
 * stands higher by kPanelLift, and panelLifted_ keeps the moves up and down paired.
 */
#include "features/forum/QKpostController.h"

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/ReturnKey.h"
#include "features/forum/QKloginViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace features {

using platform::Rect;

QKpostController::QKpostController() = default;
QKpostController::~QKpostController() = default;

void QKpostController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleBar_ = showForumTitleBar(*this, "发帖", core::PushedTitleBarStyle::stretched(), "发布",
                                  whileAlive(*this, &QKpostController::goSendPage));
}

void QKpostController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<QKpostController>(shared_from_this());
    // Both the title strip and the content box sit on this panel, so moving its frame moves the
    // whole form. It is made before the box, so it exists by the time an editing callback needs
    // it.
    bg_ = std::make_shared<platform::ImageView>(Rect{0, 0, 320, view()->bounds().height()});
    bg_->setBackgroundColor(platform::Color::clear());
    bg_->setUserInteractionEnabled(true);
    view()->addSubview(bg_);

    auto strip = std::make_shared<platform::ImageView>(Rect{10, 8, 300, 38});
    strip->setImage(platform::Image::imageNamed("bg_login_frame.png"));
    strip->setUserInteractionEnabled(true);
    strip->addSubview(core::createLabel({0, 0, 55, 38}, "  标题：", 15, platform::Color::black()));
    titleField_ = core::createTextField({60, 0, 230, 38}, "",
                                        std::weak_ptr<platform::TextFieldDelegate>(self));
    strip->addSubview(titleField_);
    bg_->addSubview(strip);

    auto box = std::make_shared<platform::ImageView>(Rect{10, 55, 300, 170});
    box->setBackgroundColor(platform::Color::clear());
    box->setUserInteractionEnabled(true);
    contentBox_ = core::createTextView(std::weak_ptr<platform::TextViewDelegate>(self));
    // Uses bounds, not frame, because the text view lies inside the box: it gets {0, 0, 300, 170}.
    // The box's frame would push it a further 10 points right and 55 down.
    contentBox_->setFrame(box->bounds());
    contentBox_->setText(kContentPrompt);
    contentBox_->setFont(platform::Font::systemFontOfSize(15));
    box->addSubview(contentBox_);
    bg_->addSubview(box);
}

void QKpostController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKpostController::goSendPage() {
    // These are the texts as of the last end of editing; this method does not end editing itself.
    platform::console(strTitle_);
    platform::console(strContent_);
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<QKloginViewController>(), true);
}

bool QKpostController::textFieldShouldReturn(platform::TextField& field) {
    // Ending focus leads to textFieldDidEndEditing, which stores the title.
    field.resignFirstResponder();
    return true;
}

bool QKpostController::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                              platform::TextRange,
                                                              std::string_view replacement) {
    // The sign is turned round: input that ends editing must not enter the title as well, so the
    // change is refused.
    return !core::endsEditingOnReturn(field, replacement);
}

void QKpostController::textFieldDidEndEditing(platform::TextField& field) {
    // No tag is needed here, as the title is the one text field with this delegate.
    strTitle_ = field.text();
}

void QKpostController::textViewDidBeginEditing(platform::TextView&) {
    // The move is relative to the present frame, so a second begin without an end between them
    // would lift the panel twice. From y = 0 the panel goes to -kPanelLift and stays there until
    // editing ends.
    if (panelLifted_)
        return;
    panelLifted_ = true;
    bg_->setFrame(bg_->frame().offsetBy(0, -kPanelLift));
}

void QKpostController::textViewDidEndEditing(platform::TextView& view) {
    // Stored before the lift test, so the content is kept even when the panel was not raised.
    strContent_ = view.text();
    if (!panelLifted_)
        return;
    panelLifted_ = false;
    // Must undo exactly the offset of textViewDidBeginEditing; a different amount would make the
    // form drift with every edit.
    bg_->setFrame(bg_->frame().offsetBy(0, kPanelLift));
}

bool QKpostController::textViewShouldChangeTextInRange(platform::TextView& view,
                                                       platform::TextRange, std::string_view text) {
    return !core::endsEditingOnReturn(view, text);
}

}  // namespace features
