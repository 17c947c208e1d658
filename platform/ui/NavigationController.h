#pragma once
// A navigation controller: a stack of view controllers, the top one's view shown below a
// navigation bar, as the phone platform's navigation controller.
//
// Design. The stack changes at once: viewControllers() and topViewController() answer the new
// stack as soon as push or pop returns, and a pushed controller's navigationController() is set
// then. What the screen shows follows through the application's transition queue
// (TransitionQueue.h), one transition at a time, in the order they were asked for. A
// transition starts inside the call when nothing else runs: the new top's view is loaded and
// sized to the content frame, the bar shows the new top item, and, while the navigation
// controller is on screen, the old top gets viewWillDisappear and the new top viewWillAppear.
// An animated one then slides the views sideways over 0.35 s (push: the new view comes in from
// the right; pop: the old one leaves to the right) on the run loop's clock, with touches off
// meanwhile; one without animation swaps them at once. viewDidDisappear, viewDidAppear and
// the removal of the old view come after: at the end of the slide, or, without animation,
// from the run loop after the current work. A popped controller loses its navigation
// controller after its viewDidDisappear.
//
// Geometry: the bar is 44 points high at the top of the navigation controller's view; the
// content frame is the rest (all of it while the bar is hidden), and the top controller's
// view fills it. At the window's root (320 x 460, or 548) a pushed screen is 416 (504) high
// under the bar and 460 (548) without it. Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform {

class NavigationBar;
class NavigationItem;

class NavigationController : public ViewController {
  public:
    static constexpr double kTransitionDuration = 0.35;
    static constexpr double kHideShowBarDuration = 0.2;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    // Replaces the whole stack; the last one is shown.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The controller a modal presentation over the top one shows, else the top one.
    std::shared_ptr<ViewController> visibleViewController() const;

    // Pushing a controller already in a stack, or none, does nothing.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Answers the popped controller; the root is never popped (null).
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // Answer the popped controllers, bottom first; nothing when already there.
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& controller, bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    // The bar slides out of or into the top over 0.2 s when animated; the content frame
    // follows.
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The part of the navigation controller's view the top controller's view fills.
    Rect contentFrame() const;

    std::vector<std::shared_ptr<ViewController>> childViewControllers() const override;
    // The top controller's answer.
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) override;
    void loadView() override;

  protected:
    std::vector<std::shared_ptr<ViewController>> appearanceForwardingTargets() const override;

  private:
    friend class ViewController;
    enum class Direction { Push, Pop };
    struct Change;

    void adoptController(const std::shared_ptr<ViewController>& controller);
    void releaseController(const std::shared_ptr<ViewController>& controller);
    void requestTransition(std::vector<std::shared_ptr<ViewController>> removed,
                           Direction direction, bool animated);
    void runTransition(const std::shared_ptr<Change>& change, std::function<void()> done);
    void finishTransition(const std::shared_ptr<Change>& change);
    void installTop(const std::shared_ptr<ViewController>& controller);
    void layoutContent();
    bool isOnScreen() const;
    void removeFromStack(ViewController& controller);
    std::vector<std::shared_ptr<NavigationItem>> stackItems() const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<ViewController> shown_;  // whose view the content view holds now
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<View> content_;
    bool barHidden_ = false;
    bool transitioning_ = false;
    int barAnimations_ = 0;
};

}  // namespace platform
