/*
 * Passes the layout name to the base class, sets a fixed title and answers rotation requests by
 * comparing against one orientation.
 */
#include "microblog/sina/AboutViewController.h"

namespace microblog {

AboutViewController::AboutViewController(std::string layoutName)
    : ViewController(std::move(layoutName)) {
    setTitle(kTitle);
}

bool AboutViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) {
    return orientation == platform::InterfaceOrientation::Portrait;
}

}  // namespace microblog
