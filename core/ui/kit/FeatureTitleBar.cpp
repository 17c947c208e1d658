/*
 * Dresses a screen's navigation bar and gives the screen a centred title label, which the caller
 * gets back for later changes.
 */
#include "core/ui/kit/FeatureTitleBar.h"

#include "core/ui/kit/ControlFactories.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

namespace core {

std::shared_ptr<platform::Label> showFeatureTitleBar(platform::ViewController& controller,
                                                     std::string_view title) {
    // A controller outside any navigation stack skips the bar, yet still gets its title view, so
    // the label is made either way.
    if (auto nav = controller.navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->navigationBar()->setBackgroundImage(platform::Image::imageNamed("btitlebar.png"));
    }
    auto label = createLabel({0, 0, 100, 40}, title, 23, platform::Color::whiteColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    controller.navigationItem()->setTitleView(label);
    return label;
}

}  // namespace core
