/*
 * Stands in for a feature's screen, keeping the name of the class it represents; the view is
 * coloured once on loading, the title bar set on appearing.
 */
#include "core/ui/shell/FeaturePlaceholderViewController.h"

#include "core/ui/kit/FeatureTitleBar.h"
#include "platform/ui/Label.h"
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
}

void FeaturePlaceholderViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Runs on every appearance, so titleLabel_ refers to the label of the latest one.
    titleLabel_ = showFeatureTitleBar(*this, title());
}

}  // namespace core
