/*
 * Shows one text, passed in at construction, in a read-only view that fills the screen below the
 * title bar. The text view is built once the view has loaded, while the title bar and background
 * are set again on each appearance.
 */
#include "microblog/directory/QKdetailCompanyInformationViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

namespace microblog {

QKdetailCompanyInformationViewController::QKdetailCompanyInformationViewController(
    std::string content, std::string title)
    : sampleString_(std::move(content)), name_(std::move(title)) {}

void QKdetailCompanyInformationViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The 44 points taken off keep the end of the text reachable: a view 460 points high gets a
    // text view of 416.
    textView_ = std::make_shared<platform::TextView>(
        platform::Rect{0, 0, 320, view()->bounds().height() - 44});
    textView_->setFont(platform::Font::systemFontOfSize(16));
    textView_->setTextColor(platform::Color::black());
    textView_->setEditable(false);
    textView_->setScrollEnabled(true);
    textView_->setText(sampleString_);
    view()->addSubview(textView_);
}

void QKdetailCompanyInformationViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    core::showPushedTitleBar(*this, name_);
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void QKdetailCompanyInformationViewController::backToFaController() {
    // Without a navigation controller there is nothing to pop and the call does nothing.
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

}  // namespace microblog
