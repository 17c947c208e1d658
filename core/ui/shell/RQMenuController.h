#pragma once
// The side-menu container every feature of the home grid runs in.
//
// Design. The container holds a root controller (a feature's navigation controller) whose view
// covers the container's view, and panel controllers whose views lie under it: sliding the
// root 145 points to the right uncovers the left panel (the side menu). The root's first
// screen gets a menu button that slides the panel in; a horizontal drag on the root moves it
// with the finger and settles on release with a keyframe animation (overshooting by 10 points
// after a fast release); a tap on the part of the root still visible slides it back. While a
// panel shows, the root takes no touches and the tap recognizer on the container's own view is
// on. From appearing to disappearing the container observes "popToRoot" (pops itself at once)
// and "showRootView" (pops itself with animation) on the default notification centre.
//
// A right panel, the delegate, setRootController and pushViewController are here for
// completeness; the application gives every container a root and a left panel only.
//
// The root is a child controller of the container, so its appearance follows the container's;
// the panels are not (the side menu must not see the application's navigation controller as
// its own). Main thread only.

#include <memory>

#include "core/ui/shell/RQMenuControllerDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class GestureRecognizer;
class PanGestureRecognizer;
class TapGestureRecognizer;
}  // namespace platform

namespace core {

class RQMenuController : public platform::ViewController,
                         public platform::GestureRecognizerDelegate {
  public:
    static constexpr double kPanelWidth = 320;        // width given to a panel's view
    static constexpr double kDisplayedWidth = 145;    // how much of the left panel shows
    static constexpr double kLeftRootOffset = 175;    // panel's right edge minus the root's x
    static constexpr double kSlideDuration = 0.3;     // button, tap and notification slides
    static constexpr double kBounceVelocity = 800;    // release speed that settles with a bounce
    static constexpr double kBounceOffset = 10;       // how far a bounce overshoots
    static constexpr double kBounceDuration = 0.3;    // added to the settling time of a bounce
    static constexpr double kPanStartVelocity = 600;  // a pan begins only below this speed
    static constexpr double kFallbackSettleDuration = 0.25;  // for a non-positive settle time
    static constexpr double kShadowOpacity = 0.8;
    static constexpr double kShadowRadius = 4;
    static constexpr double kCornerRadius = 4;

    RQMenuController();
    // Keeps `root`; touches no view.
    explicit RQMenuController(std::shared_ptr<platform::ViewController> root);
    ~RQMenuController() override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Gesture handlers.
    void pan(platform::PanGestureRecognizer& gesture);
    void tap(platform::TapGestureRecognizer& gesture);

    // Gesture-recognizer delegate.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    // Gives the root's first screen its bar buttons.
    void resetNavButtons();
    void showShadow(bool show);

    // Notification handlers.
    void popToRoot(const platform::Notification& notification);
    void showRootControllerFromMessage(const platform::Notification& notification);

    void showRootController(bool animated);
    void showLeftController(bool animated);
    void showRightController(bool animated);

    // Not owned.
    std::shared_ptr<RQMenuControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RQMenuControllerDelegate> delegate);

    const std::shared_ptr<platform::ViewController>& leftViewController() const { return left_; }
    void setLeftViewController(std::shared_ptr<platform::ViewController> controller);
    const std::shared_ptr<platform::ViewController>& rightViewController() const { return right_; }
    void setRightViewController(std::shared_ptr<platform::ViewController> controller);
    const std::shared_ptr<platform::ViewController>& rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<platform::ViewController> controller);
    // Replaces the root, sliding the old one out to the right first while the left panel shows.
    void setRootController(std::shared_ptr<platform::ViewController> controller, bool animated);
    // Pushes on the root's navigation controller.
    void pushViewController(std::shared_ptr<platform::ViewController> controller, bool animated);

    // Button actions.
    void showLeft(platform::Button& sender);
    void showRight();

    const std::shared_ptr<platform::TapGestureRecognizer>& tapRecognizer() const { return tap_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& panRecognizer() const { return pan_; }

    bool isShowingLeftView() const { return showingLeftView_; }
    bool isShowingRightView() const { return showingRightView_; }
    bool canShowLeft() const { return canShowLeft_; }
    bool canShowRight() const { return canShowRight_; }

    // How long the settle after a pan released at `originX` with horizontal speed `speed`
    // takes (the bounce included), for a root of `width` in a container of `containerWidth`.
    static double settleDuration(double originX, double width, double containerWidth, double speed);

  private:
    enum class PanDirection { Left = 0, Right = 1 };
    enum class SettleTarget { Left, Right, Root };
    enum class Side { Left, Right };

    std::shared_ptr<RQMenuController> self();
    void insertPanel(const std::shared_ptr<platform::ViewController>& panel, double x);
    // Takes `panel`'s view off the container; answers whether it was on it.
    bool removePanelView(const std::shared_ptr<platform::ViewController>& panel);
    // Where the right panel stands in the container.
    double rightPanelX();
    // Takes the other side's panel off, tells the delegate, then puts this side's panel under
    // the root, shadowed, and tells it it will appear.
    void bringInPanel(Side side, bool animated);
    // Slides the root to `x`, taking no touches until a tap brings it back.
    void slideRootOpen(double x, bool animated);
    void settlePan(platform::PanGestureRecognizer& gesture);
    void finishSettle(SettleTarget target);
    // Runs `changes` inside an animation of `duration`, with view animations off when not
    // `animated` (the previous setting comes back afterwards).
    static void slide(bool animated, const std::function<void()>& changes,
                      std::function<void(bool)> completion);

    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    std::shared_ptr<platform::PanGestureRecognizer> pan_;
    double panOriginX_ = 0;
    platform::Point panVelocity_;
    PanDirection panDirection_ = PanDirection::Left;

    bool respondsToWillShowViewController_ = false;
    bool showingLeftView_ = false;
    bool showingRightView_ = false;
    bool canShowRight_ = false;
    bool canShowLeft_ = false;

    std::weak_ptr<RQMenuControllerDelegate> delegate_;
    std::shared_ptr<platform::ViewController> left_;
    std::shared_ptr<platform::ViewController> right_;
    std::shared_ptr<platform::ViewController> root_;
};

}  // namespace core
