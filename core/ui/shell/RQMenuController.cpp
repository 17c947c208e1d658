/*
 * Keeps a root screen in front of a left and a right panel and slides the root sideways to uncover
 * one of them. A drag moves the root directly through pan, settlePan animates the rest of the way,
 * and finishSettle hands over to the same show methods that the buttons use, which set the final
 * frames and flags. The two showing flags record which panel lies behind the root, and the tap
 * recognizer is enabled while the root stands open. Pop and home notifications are observed
 * between appearing and disappearing.
 */
#include "core/ui/shell/RQMenuController.h"

#include <cmath>

#include "platform/foundation/Console.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"

namespace core {

using platform::AnimationValue;
using platform::GestureRecognizerState;
using platform::Point;
using platform::Rect;
using platform::View;

namespace {

// These names must match the ones the side menu posts, letter for letter.
constexpr const char* kPopToRoot = "popToRoot";
constexpr const char* kShowRootView = "showRootView";

// The screen of `root` that carries the container's bar buttons: a navigation controller's
// first controller, else the root itself.
std::shared_ptr<platform::ViewController> firstScreenOf(
    const std::shared_ptr<platform::ViewController>& root) {
    if (auto nav = std::dynamic_pointer_cast<platform::NavigationController>(root)) {
        const auto& stack = nav->viewControllers();
        return stack.empty() ? nullptr : stack.front();
    }
    return root;
}

}  // namespace

RQMenuController::RQMenuController() = default;

RQMenuController::RQMenuController(std::shared_ptr<platform::ViewController> root)
    : root_(std::move(root)) {}

// Covers a container destroyed without having disappeared, whose observers would otherwise still
// be registered.
RQMenuController::~RQMenuController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Works just while a shared_ptr owns the container, so it must not be called from the constructor
// or the destructor.
std::shared_ptr<RQMenuController> RQMenuController::self() {
    return std::static_pointer_cast<RQMenuController>(shared_from_this());
}

void RQMenuController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // The constructor merely stores the root. Passing it through the setter attaches its view, its
    // pan recognizer and the bar buttons.
    setRootViewController(root_);
    if (!tap_) {
        tap_ = std::make_shared<platform::TapGestureRecognizer>();
        tap_->addTarget(self(), &RQMenuController::tap);
        tap_->setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(self()));
        view()->addGestureRecognizer(tap_);
        // Off until a panel is open; slideRootOpen turns it on once the root has come to rest.
        tap_->setEnabled(false);
    }
}

// Dropping the tap recognizer lets the next viewDidLoad make a new one for the new view.
void RQMenuController::viewDidUnload() {
    platform::ViewController::viewDidUnload();
    tap_.reset();
    pan_.reset();
}

bool RQMenuController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) {
    return root_ ? root_->shouldAutorotateToInterfaceOrientation(orientation)
                 : platform::ViewController::shouldAutorotateToInterfaceOrientation(orientation);
}

// --- gestures ---------------------------------------------------------------------------

void RQMenuController::pan(platform::PanGestureRecognizer& gesture) {
    if (!root_)
        return;
    View* container = view().get();
    const auto& rootView = root_->view();
    switch (gesture.state()) {
        case GestureRecognizerState::Began: {
            showShadow(true);
            // Positions are reckoned from the container's own x: with the container at 0, a drag
            // of 40 points puts the root at 40.
            panOriginX_ = container->frame().x();
            panVelocity_ = {};
            panDirection_ =
                gesture.velocityInView(container).x > 0 ? PanDirection::Right : PanDirection::Left;
            break;
        }
        case GestureRecognizerState::Changed: {
            const Point velocity = gesture.velocityInView(container);
            // A negative dot product means the finger turned round: (200, 0) followed by (-50, 0)
            // gives -10000 and flips the direction. The first change meets a zero velocity, so its
            // product is 0 and the direction from the start stays.
            if (velocity.x * panVelocity_.x + velocity.y * panVelocity_.y < 0)
                panDirection_ =
                    panDirection_ == PanDirection::Right ? PanDirection::Left : PanDirection::Right;
            panVelocity_ = velocity;

            double x = panOriginX_ + gesture.translationInView(container).x;
            // Crossing to the positive side uncovers the left panel, so a right panel still behind
            // the root is taken out first. Without a left panel x goes back to 0, which holds the
            // root at the edge and also keeps the mirrored block below from running.
            if (x > 0 && !showingLeftView_) {
                if (showingRightView_) {
                    showingRightView_ = false;
                    removePanelView(right_);
                }
                if (canShowLeft_) {
                    showingLeftView_ = true;
                    insertPanel(left_, container->bounds().x());
                } else {
                    x = 0;
                }
            }
            if (x < 0 && !showingRightView_) {
                if (showingLeftView_) {
                    showingLeftView_ = false;
                    removePanelView(left_);
                }
                if (canShowRight_) {
                    showingRightView_ = true;
                    insertPanel(right_, rightPanelX());
                } else {
                    x = 0;
                }
            }
            Rect frame = rootView->frame();
            frame.origin.x = x;
            rootView->setFrame(frame);
            break;
        }
        // A cancelled drag settles like a finished one, otherwise the root would be left standing
        // halfway.
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled:
            settlePan(gesture);
            break;
        default:
            break;
    }
}

// The span is the distance between the closed and the open root; for a root as wide as the
// container it equals kDisplayedWidth. A slow release gets the remaining share of kSlideDuration:
// with originX at a quarter of the span, three quarters of it. A fast one gets the time the
// finger's speed needs for the whole span, plus the bounce.
double RQMenuController::settleDuration(double originX, double width, double containerWidth,
                                        double speed) {
    const double overlay = containerWidth - kDisplayedWidth;
    const double span = width - overlay;
    const bool bounce = speed > kBounceVelocity;
    double duration = bounce ? span / speed : (span - originX) / span * kSlideDuration;
    // A root dragged past the panel's edge would give no time (or a negative one): the
    // animation would end before it began and the root would jump.
    if (!(duration > 0) || !std::isfinite(duration))
        duration = kFallbackSettleDuration;
    if (bounce)
        duration += kBounceDuration;
    return duration;
}

void RQMenuController::settlePan(platform::PanGestureRecognizer& gesture) {
    View* container = view().get();
    // Touches stay off during the settling so that no second drag starts; finishSettle turns them
    // on again.
    container->setUserInteractionEnabled(false);

    // A panel stays open if the last direction agrees with it. Dragging right to uncover the left
    // panel and then flicking left closes it again.
    SettleTarget target = SettleTarget::Root;
    if (panDirection_ == PanDirection::Right && showingLeftView_)
        target = SettleTarget::Left;
    else if (panDirection_ == PanDirection::Left && showingRightView_)
        target = SettleTarget::Right;

    const double speed = std::fabs(gesture.velocityInView(container).x);
    const bool bounce = speed > kBounceVelocity;
    const auto& rootView = root_->view();
    const Rect frame = rootView->frame();
    const double width = frame.width();
    const double overlay = container->bounds().width() - kDisplayedWidth;
    const double span = width - overlay;
    const double duration = settleDuration(frame.x(), width, container->bounds().width(), speed);

    const auto& layer = rootView->layer();
    const Point position = layer->position();
    // These are centre positions, so width / 2 means a frame at x 0. The left target adds the
    // span, giving a frame at x = span; the right one works out to a frame at x = -span. The
    // middle value overshoots the target by kBounceOffset in the direction of travel.
    double last = width / 2;
    double middle =
        width / 2 + (panDirection_ == PanDirection::Left ? -kBounceOffset : kBounceOffset);
    if (target == SettleTarget::Left) {
        last = width / 2 + span;
        middle = last + kBounceOffset;
    } else if (target == SettleTarget::Right) {
        last = -(width / 2 - overlay);
        middle = -(width / 2 - (overlay - kBounceOffset));
    }

    auto animation = platform::KeyframeAnimation::create("position");
    std::vector<AnimationValue> values{position};
    std::vector<double> keyTimes{0};
    std::vector<platform::TimingFunction> timing{platform::TimingFunction::easeIn()};
    if (bounce) {
        values.push_back(Point{middle, position.y});
        // Key times are fractions of the whole duration, and the bounce takes the tail: if it made
        // up a quarter of the time, the overshoot would be reached at 0.75.
        keyTimes.push_back(1 - kBounceDuration / duration);
        timing.push_back(platform::TimingFunction::easeOut());
    }
    values.push_back(Point{last, position.y});
    keyTimes.push_back(1);
    timing.push_back(platform::TimingFunction::easeOut());
    animation->setValues(std::move(values));
    animation->setKeyTimes(std::move(keyTimes));
    animation->setTimingFunctions(std::move(timing));
    animation->setDuration(duration);
    // The animation does not change the layer's own position. Keeping its last state on screen
    // prevents a jump back to the release point before finishSettle sets the real frame.
    animation->setRemovedOnCompletion(false);
    animation->setFillMode(platform::FillMode::Forwards);

    std::weak_ptr<RQMenuController> weak = self();
    platform::Transaction::begin();
    // Set before the animation is added, so that the block belongs to this transaction and runs
    // when the animation ends. The weak pointer lets the container go away in the meantime.
    platform::Transaction::setCompletionBlock([weak, target] {
        if (auto strong = weak.lock())
            strong->finishSettle(target);
    });
    layer->addAnimation(animation, "position");
    platform::Transaction::commit();
}

// The real frame is set first, without animation, and the held animation removed afterwards; the
// other way round the root would flash at its old place. The root is checked again because it may
// have been taken away while settling.
void RQMenuController::finishSettle(SettleTarget target) {
    switch (target) {
        case SettleTarget::Left:
            showLeftController(false);
            break;
        case SettleTarget::Right:
            showRightController(false);
            break;
        case SettleTarget::Root:
            showRootController(false);
            break;
    }
    if (root_ && root_->isViewLoaded())
        root_->view()->layer()->removeAllAnimations();
    if (isViewLoaded())
        view()->setUserInteractionEnabled(true);
}

void RQMenuController::tap(platform::TapGestureRecognizer& gesture) {
    gesture.setEnabled(false);
    showRootController(true);
}

// A pan must be more horizontal than vertical: a translation of (10, 4) gives 2.5 and passes, (4,
// 10) gives 0.4 and fails. With no vertical movement the quotient is infinite and passes, while no
// movement at all gives NaN and fails. The speed limit is signed, so it holds back fast drags to
// the right, not to the left.
bool RQMenuController::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) {
    if (pan_ && &recognizer == pan_.get()) {
        View* container = view().get();
        const Point velocity = pan_->velocityInView(container);
        const Point translation = pan_->translationInView(container);
        return velocity.x < kPanStartVelocity &&
               std::fabs(translation.x) / std::fabs(translation.y) > 1;
    }
    // A tap counts if a panel is open and the finger is on the visible part of the root; taps on
    // the panel are left to the panel.
    if (tap_ && &recognizer == tap_.get()) {
        if (!root_ || !(showingLeftView_ || showingRightView_))
            return false;
        const Point location = tap_->locationInView(view().get());
        return root_->view()->frame().contains(location);
    }
    return true;
}

bool RQMenuController::gestureRecognizerShouldRecognizeSimultaneously(
    platform::GestureRecognizer& recognizer, platform::GestureRecognizer&) {
    // The tap may run beside other recognizers, so it does not block those inside the panels.
    return tap_ && &recognizer == tap_.get();
}

// --- bar buttons and shadow -------------------------------------------------------------

void RQMenuController::resetNavButtons() {
    if (!root_)
        return;
    // Null for a navigation controller with an empty stack, which has no screen to carry the
    // buttons.
    auto screen = firstScreenOf(root_);
    if (!screen)
        return;
    const auto& item = screen->navigationItem();

    std::shared_ptr<platform::BarButtonItem> left;
    if (canShowLeft_) {
        auto button = std::make_shared<platform::Button>(Rect{0, 0, 55, 40});
        button->setImage(platform::Image::imageNamed("nhomeback_btn.png"),
                         platform::ControlState::Normal);
        button->setBackgroundColor(platform::Color::clear());
        button->addTarget(self(), &RQMenuController::showLeft,
                          platform::ControlEvents::TouchUpInside);
        left = platform::BarButtonItem::withCustomView(button);
    }
    // Set even when null, which removes the button of a side that no longer has a panel.
    item->setLeftBarButtonItem(left);

    std::shared_ptr<platform::BarButtonItem> right;
    if (canShowRight_) {
        // The item hangs on a screen that the container itself holds, so a strong capture would
        // form a cycle.
        std::weak_ptr<RQMenuController> weak = self();
        right = platform::BarButtonItem::withImage(platform::Image::imageNamed("nav_menu_icon.png"),
                                                   platform::BarButtonItemStyle::Bordered, [weak] {
                                                       if (auto strong = weak.lock())
                                                           strong->showRight();
                                                   });
    }
    item->setRightBarButtonItem(right);
}

// Hiding resets the opacity alone; the corner radius and the other shadow values stay on the
// layer.
void RQMenuController::showShadow(bool show) {
    if (!root_)
        return;
    const auto& layer = root_->view()->layer();
    if (!show) {
        layer->setShadowOpacity(0);
        return;
    }
    layer->setShadowOpacity(kShadowOpacity);
    layer->setCornerRadius(kCornerRadius);
    layer->setShadowOffset({0, 0});
    layer->setShadowRadius(kShadowRadius);
    // The path is taken from the container's bounds at this moment, so it must be set anew after a
    // change of size, which the next call does.
    layer->setShadowPath(platform::Path::rect(view()->bounds()));
}

// --- notifications ----------------------------------------------------------------------

void RQMenuController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Appearing twice without disappearing must not observe twice.
    center.removeObserver(this);
    center.addObserver(self(), &RQMenuController::showRootControllerFromMessage, kShowRootView);
    center.addObserver(self(), &RQMenuController::popToRoot, kPopToRoot);
}

void RQMenuController::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    auto& center = platform::NotificationCenter::defaultCenter();
    // A container that is off screen must not react to a menu shown in another one.
    center.removeObserver(this, kShowRootView);
    center.removeObserver(this, kPopToRoot);
}

// Pops without animation because the menu posts the choice of a feature straight afterwards.
void RQMenuController::popToRoot(const platform::Notification&) {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(false);
}

void RQMenuController::showRootControllerFromMessage(const platform::Notification&) {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
    // Closes the panel as well, so the container shows its root if it is put on screen again.
    showRootController(true);
}

// --- sliding ----------------------------------------------------------------------------

void RQMenuController::slide(bool animated, const std::function<void()>& changes,
                             std::function<void(bool)> completion) {
    // The animation switch is shared by all views. Its former value is put back, not simply true,
    // so an outer caller that had switched animations off keeps them off.
    const bool previous = View::areAnimationsEnabled();
    if (!animated)
        View::setAnimationsEnabled(false);
    View::animate(kSlideDuration, changes, std::move(completion));
    if (!animated)
        View::setAnimationsEnabled(previous);
}

// Index 0 places the panel behind the root. The panel must not be null; callers check the matching
// canShow flag first.
void RQMenuController::insertPanel(const std::shared_ptr<platform::ViewController>& panel,
                                   double x) {
    Rect frame = view()->bounds();
    frame.origin.x = x;
    frame.size.width = kPanelWidth;
    panel->view()->setFrame(frame);
    view()->insertSubview(panel->view(), 0);
}

// True if a view was really taken out. Asking isViewLoaded first avoids loading a panel's view
// merely to remove it.
bool RQMenuController::removePanelView(const std::shared_ptr<platform::ViewController>& panel) {
    if (!panel || !panel->isViewLoaded() || !panel->view()->superviewPointer())
        return false;
    panel->view()->removeFromSuperview();
    return true;
}

// Aligns the panel with the right edge: one 40 points narrower than the container starts 40 points
// in.
double RQMenuController::rightPanelX() {
    const Rect bounds = view()->bounds();
    return bounds.x() + (bounds.width() - kPanelWidth);
}

void RQMenuController::showRootController(bool animated) {
    if (tap_)
        tap_->setEnabled(false);
    if (!root_)
        return;
    const auto& rootView = root_->view();
    rootView->setUserInteractionEnabled(true);
    Rect frame = rootView->frame();
    frame.origin.x = 0;
    std::weak_ptr<RQMenuController> weak = self();
    slide(
        animated, [&] { rootView->setFrame(frame); },
        [weak](bool) {
            auto strong = weak.lock();
            if (!strong)
                return;
            // The panels leave after the slide, not before, because they remain visible beside the
            // root while it moves.
            strong->removePanelView(strong->left_);
            strong->removePanelView(strong->right_);
            strong->showingLeftView_ = false;
            strong->showingRightView_ = false;
            strong->showShadow(false);
        });
}

void RQMenuController::showLeftController(bool animated) {
    if (!canShowLeft_ || !root_)
        return;
    bringInPanel(Side::Left, animated);
    // Reads the panel's frame, so bringInPanel must have placed the panel first.
    slideRootOpen(left_->view()->frame().maxX() - kLeftRootOffset, animated);
}

void RQMenuController::showRightController(bool animated) {
    if (!canShowRight_ || !root_)
        return;
    bringInPanel(Side::Right, animated);
    const double overlay = view()->bounds().width() - kDisplayedWidth;
    // The same resting place that settlePan aims at, so taking over after a drag causes no jump.
    slideRootOpen(-(root_->view()->frame().width() - overlay), animated);
}

void RQMenuController::bringInPanel(Side side, bool animated) {
    const bool left = side == Side::Left;
    const auto& panel = left ? left_ : right_;
    bool& showing = left ? showingLeftView_ : showingRightView_;
    bool& otherShowing = left ? showingRightView_ : showingLeftView_;
    // The other flag is cleared when that panel's view was in the tree. Both panels share the
    // place behind the root, so one has to leave before the next comes in.
    if (removePanelView(left ? right_ : left_))
        otherShowing = false;
    // The delegate hears of the panel before its view is inserted, and can still prepare it.
    if (respondsToWillShowViewController_)
        if (auto delegate = delegate_.lock())
            delegate->menuControllerWillShowViewController(*this, *panel);

    showing = true;
    showShadow(true);
    insertPanel(panel, left ? view()->bounds().x() : rightPanelX());
    // Only the left panel hears that it will appear.
    if (left)
        panel->viewWillAppear(animated);
}

void RQMenuController::slideRootOpen(double x, bool animated) {
    const auto& rootView = root_->view();
    Rect frame = rootView->frame();
    frame.origin.x = x;
    // With the root's own content deaf to touches, a tap on its visible strip reaches the
    // container's recognizer, which closes the panel. showRootController undoes this.
    rootView->setUserInteractionEnabled(false);
    std::weak_ptr<RQMenuController> weak = self();
    slide(
        animated, [&] { rootView->setFrame(frame); },
        [weak](bool) {
            auto strong = weak.lock();
            if (strong && strong->tap_)
                strong->tap_->setEnabled(true);
        });
}

void RQMenuController::showLeft(platform::Button&) {
    showLeftController(true);
}

void RQMenuController::showRight() {
    showRightController(true);
}

// --- controllers ------------------------------------------------------------------------

void RQMenuController::setDelegate(std::weak_ptr<RQMenuControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
    // Records whether a delegate was alive when set. The lock in bringInPanel covers one that dies
    // later.
    respondsToWillShowViewController_ = delegate_.lock() != nullptr;
}

void RQMenuController::setRightViewController(
    std::shared_ptr<platform::ViewController> controller) {
    right_ = std::move(controller);
    // Must be up to date before resetNavButtons, which reads it to decide on the button.
    canShowRight_ = right_ != nullptr;
    resetNavButtons();
}

void RQMenuController::setLeftViewController(std::shared_ptr<platform::ViewController> controller) {
    left_ = std::move(controller);
    canShowLeft_ = left_ != nullptr;
    resetNavButtons();
}

void RQMenuController::setRootViewController(std::shared_ptr<platform::ViewController> controller) {
    auto old = root_;
    root_ = std::move(controller);
    // The same controller may be set again, as viewDidLoad does, and must then keep its place as a
    // child.
    if (old && old != root_)
        old->removeFromParentViewController();
    if (root_) {
        if (old && old->isViewLoaded())
            old->view()->removeFromSuperview();
        addChildViewController(root_);
        root_->view()->setFrame(view()->bounds());
        view()->addSubview(root_->view());
        // The recognizer belongs to the root's view, so a new root gets its own, and pan_ refers
        // to the latest for the check in gestureRecognizerShouldBegin.
        pan_ = std::make_shared<platform::PanGestureRecognizer>();
        pan_->addTarget(self(), &RQMenuController::pan);
        pan_->setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(self()));
        root_->view()->addGestureRecognizer(pan_);
    } else if (old && old->isViewLoaded()) {
        old->view()->removeFromSuperview();
    }
    resetNavButtons();
}

void RQMenuController::setRootController(std::shared_ptr<platform::ViewController> controller,
                                         bool animated) {
    if (!controller) {
        setRootViewController(nullptr);
        return;
    }
    // With the left panel open, the old root first slides out to the right, a root 320 wide to x
    // 320, and the exchange happens out of sight. The new root then starts from there and slides
    // in.
    if (showingLeftView_ && root_) {
        auto& application = platform::Application::shared();
        application.beginIgnoringInteractionEvents();
        const auto& rootView = root_->view();
        Rect frame = rootView->frame();
        frame.origin.x = frame.width();
        std::weak_ptr<RQMenuController> weak = self();
        View::animate(
            0.1, [&] { rootView->setFrame(frame); },
            [weak, controller, frame, animated](bool) {
                // Comes before the check of the weak pointer: the application would go on ignoring
                // touches if the container were gone.
                platform::Application::shared().endIgnoringInteractionEvents();
                auto strong = weak.lock();
                if (!strong)
                    return;
                strong->setRootViewController(controller);
                // setRootViewController has just put the view at the container's bounds, so the
                // outside position must be set after it.
                controller->view()->setFrame(frame);
                strong->showRootController(animated);
            });
        return;
    }
    setRootViewController(std::move(controller));
    showRootController(animated);
}

void RQMenuController::pushViewController(std::shared_ptr<platform::ViewController> controller,
                                          bool animated) {
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(root_);
    if (!nav) {
        platform::console("root controller is not a navigation controller.");
        return;
    }
    if (!showingRightView_) {
        nav->pushViewController(std::move(controller), animated);
        return;
    }
    // Over the right panel: a snapshot of the container covers the push, the container moves
    // left by a screen's width, and the root comes back over the panels behind it.
    const auto& container = view();
    auto snapshot = platform::Layer::create();
    snapshot->setFrame(container->bounds());
    // Taken before the push, so it shows the old screens while the stack changes underneath.
    snapshot->setContents(platform::Renderer::snapshot(*container, platform::ImageOpacity::Opaque));
    container->layer()->addSublayer(snapshot);

    nav->pushViewController(std::move(controller), false);
    const auto& rootView = root_->view();
    Rect frame = rootView->frame();
    // The root waits one width to the right, and the container's shift brings it into view: 320 -
    // 320 gives 0 when the application frame is as wide as the root.
    frame.origin.x = frame.width();
    rootView->setFrame(frame);

    const platform::AffineTransform before = container->transform();
    const double shift = platform::Screen::main().applicationFrame().width();
    std::weak_ptr<RQMenuController> weak = self();
    View::animate(
        0.25, [&] { container->setTransform(before.translated(-shift, 0)); },
        [weak, before, snapshot](bool) {
            snapshot->removeFromSuperlayer();
            auto strong = weak.lock();
            if (!strong)
                return;
            // The root returns to x 0 and the container to its former transform together. The two
            // moves cancel out on screen, so the pushed screen stays where it is.
            strong->showRootController(false);
            strong->view()->setTransform(before);
        });
}

}  // namespace core
