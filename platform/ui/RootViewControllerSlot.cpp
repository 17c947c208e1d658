/*
 * Puts a root controller's view into its window, takes the previous one out, and drives their
 * appearance callbacks. Both entry points use `appear`, which begins a transition at once and
 * leaves its end to the main run loop, and which does nothing if the controller is already going
 * the right way.
 */
#include "platform/ui/RootViewControllerSlot.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

void endLater(const std::shared_ptr<ViewController>& controller) {
    // The posted task must not keep the controller alive; if it is gone by then, nothing is left
    // to end.
    std::weak_ptr<ViewController> weak = controller;
    RunLoop::main().post([weak] {
        if (auto c = weak.lock())
            c->endAppearanceTransition();
    });
}

void appear(const std::shared_ptr<ViewController>& controller, bool appearing) {
    AppearanceState s = controller->appearanceState();
    bool shown = s == AppearanceState::Appearing || s == AppearanceState::Appeared;
    if (shown == appearing)
        return;
    controller->beginAppearanceTransition(appearing, false);
    endLater(controller);
}

}  // namespace

void RootViewControllerSlot::rootDidChange(Window& window,
                                           const std::shared_ptr<ViewController>& previous) {
    if (previous) {
        if (!window.isHidden())
            appear(previous, false);
        // Asking isViewLoaded first avoids loading a view only to remove it, and a view that has
        // since moved to another parent is left there.
        if (previous->isViewLoaded() && previous->view()->superviewPointer() == &window)
            previous->view()->removeFromSuperview();
    }
    auto root = window.rootViewController();
    if (!root)
        return;
    const auto& view = root->view();
    Rect app = Screen::main().applicationFrame();
    Rect f = window.frame();
    // Turns screen coordinates into the window's: an application frame at y = 20 lands at 20 in a
    // window at 0, but at 0 in a window at 20.
    view->setFrame(app.offsetBy(-f.x(), -f.y()));
    window.addSubview(view);
    if (!window.isHidden())
        appear(root, true);
}

void RootViewControllerSlot::visibilityDidChange(Window& window) {
    if (auto root = window.rootViewController())
        appear(root, !window.isHidden());
}

}  // namespace platform
