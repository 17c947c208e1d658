#include "core/ui/FeaturePlaceholderViewController.h"

#include "core/ui/ControlFactories.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace core {

FeaturePlaceholderViewController::FeaturePlaceholderViewController(std::string title,
                                                                   std::string screenClass)
    : screenClass_(std::move(screenClass)) {
    setTitle(std::move(title));
}

void FeaturePlaceholderViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    titleLabel_ = createLabel({0, 0, 100, 40}, title(), 23, platform::Color::whiteColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    navigationItem()->setTitleView(titleLabel_);
}

// The bar is set on every appearance, so a screen that hid it in between does not leave it hidden.
// Without a navigation controller nothing is done.
void FeaturePlaceholderViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->navigationBar()->setBackgroundImage(platform::Image::imageNamed("btitlebar.png"));
    }
}

}  // namespace core
