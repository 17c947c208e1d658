/*
 * Shows a blank web view under a title bar whose back button is rewired to pop the page without
 * animation.
 */
#include "microblog/sina/OAuthViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

namespace microblog {

OAuthViewController::~OAuthViewController() {
    // The web view is shared and may outlive the page, so its delegate is cleared.
    if (webview_)
        webview_->setDelegate({});
}

void OAuthViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    webview_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, 320, 436});
    webview_->setDelegate(std::static_pointer_cast<OAuthViewController>(shared_from_this()));
    view()->addSubview(webview_);
}

void OAuthViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto nav = navigationController();
    // The bar's state is read before the title bar is put up and set back afterwards, so the page
    // leaves it as it was.
    const bool barHidden = nav && nav->isNavigationBarHidden();
    core::PushedTitleBar bar = core::showPushedTitleBar(*this, kTitle);
    if (nav)
        nav->setNavigationBarHidden(barHidden);
    // The button's earlier action comes off first; otherwise one tap would run both.
    bar.back->removeTarget(this);
    // A weak link, so the button's action does not keep the page alive.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    bar.back->addAction(
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<OAuthViewController>(weak.lock()))
                self->backToFaController();
        },
        platform::ControlEvents::TouchUpInside, this);
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void OAuthViewController::backToFaController() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(false);
}

}  // namespace microblog
