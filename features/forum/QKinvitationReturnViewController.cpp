/*
 * Runs the reply form: the bar is made on appearance, the content box on load. Text reaches
 * strContent_ only when the box ends editing, and the bar's action logs that string rather than
 * the box's present text. The screen is the box's delegate, so both editing callbacks arrive here.
 */
#include "features/forum/QKinvitationReturnViewController.h"

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/ReturnKey.h"
#include "features/forum/QKpostController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

namespace features {

QKinvitationReturnViewController::QKinvitationReturnViewController() = default;
QKinvitationReturnViewController::~QKinvitationReturnViewController() = default;

void QKinvitationReturnViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Runs on each appearance, so a new bar and button replace the ones kept from the appearance
    // before.
    titleBar_ =
        showForumTitleBar(*this, "回帖", core::PushedTitleBarStyle::detail(23, true), "提交",
                          whileAlive(*this, &QKinvitationReturnViewController::submit));
}

void QKinvitationReturnViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // shared_from_this needs the screen to be owned by a shared_ptr already, so the view must not
    // load from the constructor.
    auto self = std::static_pointer_cast<QKinvitationReturnViewController>(shared_from_this());
    contentBox_ = core::createTextView(std::weak_ptr<platform::TextViewDelegate>(self));
    contentBox_->setFrame({10, 10, 300, 190});
    contentBox_->setText(QKpostController::kContentPrompt);
    contentBox_->setFont(platform::Font::systemFontOfSize(15));
    view()->addSubview(contentBox_);
}

void QKinvitationReturnViewController::submit() {
    platform::console(strContent_);
}

void QKinvitationReturnViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKinvitationReturnViewController::textViewDidEndEditing(platform::TextView& view) {
    strContent_ = view.text();
}

bool QKinvitationReturnViewController::textViewShouldChangeTextInRange(platform::TextView& view,
                                                                       platform::TextRange,
                                                                       std::string_view text) {
    // The answer is negated: when the helper reports that this input ends editing, the change is
    // refused and the typed text is not inserted.
    return !core::endsEditingOnReturn(view, text);
}

}  // namespace features
