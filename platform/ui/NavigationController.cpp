/*
 * Keeps a stack of controllers and shows the top one's view under a navigation bar. Stack methods
 * change stack_ at once and then describe the change in a Change object, which requestTransition
 * queues; runTransition later swaps the views and finishTransition completes the callbacks and
 * lets removed controllers go. Two states therefore exist side by side: stack_ is what was last
 * asked for, shown_ is what the content view holds. The container view calls back into
 * layoutContent when its size changes, which places the bar and the screens.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The navigation controller's own view: lays the bar and the content out at once when its
// size changes, so the top screen's frame is right as soon as the container's is.
class NavigationContainerView final : public View {
  public:
    using View::View;
    // Set by loadView; layout requests before that do nothing.
    std::function<void()> onLayout;

    // Compares sizes around the base call, so a mere move does not trigger a layout.
    void setFrame(const Rect& frame) override {
        Size old = bounds().size;
        View::setFrame(frame);
        if (bounds().size != old)
            layout();
    }
    void setBounds(const Rect& bounds) override {
        Size old = this->bounds().size;
        View::setBounds(bounds);
        if (this->bounds().size != old)
            layout();
    }

  protected:
    void layoutSubviews() override { layout(); }

  private:
    void layout() {
        if (onLayout)
            onLayout();
    }
};

// Compares addresses, which lets callers ask about a controller they hold only by reference or raw
// pointer.
bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const ViewController* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& e) { return e.get() == c; });
}

}  // namespace

// One change of what the screen shows, as asked for.
struct NavigationController::Change {
    std::shared_ptr<ViewController> to;  // the top when it was asked (null: empty stack)
    // Keeps the removed controllers alive, and still children of this one, until their transition
    // has ended.
    std::vector<std::shared_ptr<ViewController>> removed;
    // The bar's items as of the request, so that a queued change shows its own stack and not that
    // of a later request.
    std::vector<std::shared_ptr<NavigationItem>> items;
    Direction direction = Direction::Push;
    bool animated = false;
    // Filled when it runs.
    std::shared_ptr<ViewController> from;
    // Whether the controller was on screen at the start. The finish step uses this stored answer,
    // so the end callbacks match the begin callbacks even if the state changes in between.
    bool visible = false;
};

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : NavigationController() {
    // Fills the stack directly rather than by a push: no shared_ptr owns the object during
    // construction, and requestTransition needs one to queue anything.
    if (root) {
        root->removeFromParentViewController();
        root->setParent(this);
        stack_.push_back(std::move(root));
        bar_->setItems(stackItems());
    }
}

NavigationController::~NavigationController() {
    // Children may outlive this controller, so their parent links are cleared; a child that has
    // moved to another parent keeps its new link.
    for (auto& c : stack_) {
        if (c->parentPointer() == this)
            c->setParent(nullptr);
    }
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    // Looks one level up only: a modal presented by that modal is not followed.
    if (top && top->modalViewController())
        return top->modalViewController();
    return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childViewControllers() const {
    return stack_;
}

// Ordered from root to top, as the bar expects, with its last item on show.
std::vector<std::shared_ptr<NavigationItem>> NavigationController::stackItems() const {
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (auto& c : stack_)
        items.push_back(c->navigationItem());
    return items;
}

// --- stack changes ----------------------------------------------------------------------

void NavigationController::adoptController(const std::shared_ptr<ViewController>& controller) {
    // A controller that is already a child here is not removed first; setViewControllers passes
    // such controllers when it keeps them, and so does pushing one whose pop has not finished.
    if (controller->parentPointer() != this)
        controller->removeFromParentViewController();
    controller->setParent(this);
}

void NavigationController::releaseController(const std::shared_ptr<ViewController>& controller) {
    // Runs after the transition, by which time the controller may have been pushed again or given
    // another parent. In either case its link must stay.
    if (controller->parentPointer() == this && !contains(stack_, controller.get()))
        controller->setParent(nullptr);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              bool animated) {
    // A controller can be in the stack once, and not inside itself; such requests are ignored.
    if (!controller || controller.get() == this || contains(stack_, controller.get()))
        return;
    adoptController(controller);
    stack_.push_back(std::move(controller));
    requestTransition({}, Direction::Push, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root is not popped here; removeFromStack empties the stack through setViewControllers
    // instead.
    if (stack_.size() < 2)
        return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    requestTransition({popped}, Direction::Pop, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.empty())
        return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // Nothing to do when the controller is unknown or already on top. For a stack [A, B, C, D] and
    // B, the code below removes and returns [C, D].
    if (it == stack_.end() || it + 1 == stack_.end())
        return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    requestTransition(popped, Direction::Pop, animated);
    return popped;
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    std::vector<std::shared_ptr<ViewController>> list;
    // Drops nulls, this controller and repeats, keeping the first of each.
    for (auto& c : controllers) {
        if (c && c.get() != this && !contains(list, c.get()))
            list.push_back(c);
    }
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& old : stack_) {
        if (!contains(list, old.get()))
            removed.push_back(old);
    }
    // Must be read before stack_ is replaced. Going from [A, B, C] to [A, B], the new top B was
    // there, so it counts as a pop; from [A, B] to [A, X], X is new, so it counts as a push.
    bool topWasThere = !list.empty() && contains(stack_, list.back().get());
    for (auto& c : list)
        adoptController(c);
    stack_ = std::move(list);
    requestTransition(std::move(removed), topWasThere ? Direction::Pop : Direction::Push, animated);
}

void NavigationController::removeFromStack(ViewController& controller) {
    if (!contains(stack_, &controller))
        return;
    // Removing the top changes what is shown and so needs a transition; popping refuses the last
    // controller, hence the empty list for that case.
    if (stack_.back().get() == &controller) {
        if (stack_.size() > 1) {
            popViewControllerAnimated(false);
        } else {
            setViewControllers({}, false);
        }
        return;
    }
    // Erasing may drop the stack's last reference, so this one keeps `controller` valid for the
    // line after. A controller below the top needs no view change, only new bar items.
    auto keep = controller.sharedSelf();
    std::erase(stack_, keep);
    controller.setParent(nullptr);
    bar_->setItems(stackItems());
}

// --- transitions ------------------------------------------------------------------------

void NavigationController::requestTransition(std::vector<std::shared_ptr<ViewController>> removed,
                                             Direction direction, bool animated) {
    // Records the stack as it stands now, because further requests may alter it before the queue
    // gets to this one.
    auto change = std::make_shared<Change>();
    change->to = topViewController();
    change->removed = std::move(removed);
    change->items = stackItems();
    change->direction = direction;
    change->animated = animated;
    auto self = std::static_pointer_cast<NavigationController>(sharedSelf());
    if (!self) {  // not shared-owned: nothing can be on screen
        bar_->setItems(change->items);
        for (auto& c : change->removed)
            releaseController(c);
        return;
    }
    // The closure owns the navigation controller, so it stays alive until its turn comes.
    TransitionQueue::shared().enqueue([self, change](TransitionQueue::Done done) {
        self->runTransition(change, std::move(done));
    });
}

bool NavigationController::isOnScreen() const {
    AppearanceState s = appearanceState();
    return s == AppearanceState::Appearing || s == AppearanceState::Appeared;
}

// Sets up the incoming view, starts the callbacks, then ends in one of three ways: after a slide,
// from the run loop when on screen without a slide, or immediately when off screen. Each path
// calls finishTransition before done(), so the next change meets a settled state.
void NavigationController::runTransition(const std::shared_ptr<Change>& change,
                                         std::function<void()> done) {
    bar_->setItems(change->items, change->animated);
    // Starts from the controller really on show, not from the stack's previous top, which might
    // never have reached the screen.
    auto from = shown_;
    auto to = change->to;
    if (!isViewLoaded() || from == to) {
        // Nothing on screen changes (the view shows the top when it loads).
        for (auto& c : change->removed)
            releaseController(c);
        done();
        return;
    }
    change->from = from;
    change->visible = isOnScreen();
    // A slide needs someone watching and a view on both sides; filling or emptying the stack is
    // done without one.
    bool animated = change->animated && change->visible && from && to;

    if (to) {
        const auto& toView = to->view();
        Rect bounds = content_->bounds();
        // With a 320-point-wide content view, a pushed screen starts at x 320 and one uncovered by
        // a pop at x -320; without a slide it starts at 0.
        toView->setFrame(
            {animated ? (change->direction == Direction::Push ? bounds.width() : -bounds.width())
                      : 0,
             0, bounds.width(), bounds.height()});
        // On a pop the returning screen goes beneath the one leaving; on a push the new screen
        // goes on top.
        if (from && change->direction == Direction::Pop && from->isViewLoaded() &&
            from->view()->superviewPointer() == content_.get()) {
            content_->insertSubviewBelow(toView, from->view().get());
        } else {
            content_->addSubview(toView);
        }
    }
    // Set before the callbacks begin: while it is true appearanceForwardingTargets() is empty, as
    // both sides get their callbacks directly from here.
    transitioning_ = true;
    shown_ = to;
    if (change->visible) {
        if (from)
            from->beginAppearanceTransition(false, change->animated);
        if (to)
            to->beginAppearanceTransition(true, change->animated);
    }

    auto self = std::static_pointer_cast<NavigationController>(sharedSelf());
    if (animated) {
        Application::shared().beginIgnoringInteractionEvents();
        double width = content_->bounds().width();
        bool push = change->direction == Direction::Push;
        View::animate(
            kTransitionDuration, 0, AnimationOptions::CurveEaseInOut,
            [&] {
                Rect t = to->view()->frame();
                to->view()->setFrame({0, t.y(), t.width(), t.height()});
                Rect f = from->view()->frame();
                // The outgoing screen leaves on the side opposite to where the other came in: x
                // -320 for a push, 320 for a pop.
                from->view()->setFrame({push ? -width : width, f.y(), f.width(), f.height()});
            },
            [self, change, done](bool) {
                Application::shared().endIgnoringInteractionEvents();
                self->finishTransition(change);
                done();
            });
        return;
    }
    // Without a slide the old view goes at once; finishTransition then finds it detached and only
    // resets its x.
    if (from && from->isViewLoaded() && from->view()->superviewPointer() == content_.get())
        from->view()->removeFromSuperview();
    if (!change->visible) {
        finishTransition(change);
        done();
        return;
    }
    // The end callbacks wait for the run loop, so code that asked for the change can finish first.
    RunLoop::main().post([self, change, done] {
        self->finishTransition(change);
        done();
    });
}

void NavigationController::finishTransition(const std::shared_ptr<Change>& change) {
    auto& from = change->from;
    // Leaves the view alone if its controller is the one on show.
    if (from && from != shown_ && from->isViewLoaded()) {
        const auto& fromView = from->view();
        if (fromView->superviewPointer() == content_.get())
            fromView->removeFromSuperview();
        // A slide left the view one width to the side; x goes back to 0 for its next use.
        Rect f = fromView->frame();
        fromView->setFrame({0, f.y(), f.width(), f.height()});
    }
    transitioning_ = false;
    if (change->visible) {
        if (from)
            from->endAppearanceTransition();
        if (change->to)
            change->to->endAppearanceTransition();
    }
    // Comes last, so removed controllers still have their parent during the callbacks above.
    for (auto& c : change->removed)
        releaseController(c);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceForwardingTargets()
    const {
    // Between transitions the container's own appearance changes go to shown_ rather than to the
    // stack's top, which may still be waiting in the queue.
    if (transitioning_ || !shown_)
        return {};
    return {shown_};
}

// --- view and bar -----------------------------------------------------------------------

void NavigationController::loadView() {
    auto container = std::make_shared<NavigationContainerView>(Screen::main().applicationFrame());
    container->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                   AutoresizingMask::FlexibleHeight);
    // The controller owns the container and the bar, which hold these callbacks; strong references
    // would form cycles.
    std::weak_ptr<ViewController> weak = weak_from_this();
    container->onLayout = [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->layoutContent();
    };
    content_ = std::make_shared<View>();
    // Cuts off screens that are partly outside the content area while they slide.
    content_->setClipsToBounds(true);
    content_->setBackgroundColor(Color::clear());
    container->addSubview(content_);
    // Added after the content, so the bar is drawn in front of it.
    container->addSubview(bar_);
    bar_->setHidden(barHidden_);
    bar_->onBack = [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->popViewControllerAnimated(true);
    };
    // Must precede layoutContent(), which returns early until the view counts as loaded.
    setView(container);
    layoutContent();
    bar_->setItems(stackItems());
    // Shows the current top without a transition. A change still in the queue for the same top
    // then finds from and to equal and leaves the views alone.
    if (auto top = topViewController())
        installTop(top);
}

void NavigationController::installTop(const std::shared_ptr<ViewController>& controller) {
    const auto& v = controller->view();
    Rect bounds = content_->bounds();
    v->setFrame({0, 0, bounds.width(), bounds.height()});
    content_->addSubview(v);
    shown_ = controller;
}

// For 320 by 460 bounds this gives (0, 44, 320, 416), or the full bounds with the bar hidden.
// Before the view is loaded it works from the application frame's size at origin 0, and so does
// not force loading. A height below 44 yields 0, not a negative value.
Rect NavigationController::contentFrame() const {
    Rect b = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds()
                            : Rect{{0, 0}, Screen::main().applicationFrame().size};
    if (barHidden_)
        return b;
    return {b.x(), b.y() + NavigationBar::kHeight, b.width(),
            std::max(0.0, b.height() - NavigationBar::kHeight)};
}

void NavigationController::layoutContent() {
    if (!isViewLoaded() || !content_)
        return;
    Rect b = view()->bounds();
    // A hidden bar is parked just above the top edge, at y -44, which is also where its hide
    // animation ends.
    bar_->setFrame({b.x(), b.y() + (barHidden_ ? -NavigationBar::kHeight : 0), b.width(),
                    NavigationBar::kHeight});
    content_->setFrame(contentFrame());
    Size size = content_->bounds().size;
    for (auto& sub : content_->subviews()) {
        // Keeps x, because during a slide two screens stand at different offsets; y and size are
        // set to fill the content area.
        Rect f = sub->frame();
        sub->setFrame({f.x(), 0, size.width, size.height});
    }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == barHidden_)
        return;
    // Changed before any layout, since layoutContent() and contentFrame() read it.
    barHidden_ = hidden;
    if (!isViewLoaded()) {
        bar_->setHidden(hidden);
        return;
    }
    if (!animated || !View::areAnimationsEnabled()) {
        bar_->setHidden(hidden);
        layoutContent();
        return;
    }
    if (!hidden) {
        // Puts the bar above the edge without animating, so that the animation below has somewhere
        // to slide it in from.
        View::performWithoutAnimation([&] {
            Rect f = bar_->frame();
            bar_->setFrame({f.x(), -NavigationBar::kHeight, f.width(), f.height()});
            bar_->setHidden(false);
        });
    }
    // Counts overlapping animations so that only the last to finish may hide the bar. If a hide is
    // followed by a show before it ends, the count goes 2, 1, 0, and at 0 barHidden_ is false, so
    // the bar stays visible.
    ++barAnimations_;
    std::weak_ptr<ViewController> weak = weak_from_this();
    View::animate(
        kHideShowBarDuration, [this] { layoutContent(); },
        [weak](bool) {
            auto self = std::static_pointer_cast<NavigationController>(weak.lock());
            if (!self)
                return;
            if (--self->barAnimations_ == 0 && self->barHidden_)
                self->bar_->setHidden(true);
        });
}

bool NavigationController::shouldAutorotateToInterfaceOrientation(
    InterfaceOrientation orientation) {
    // The top screen decides; the base class's answer serves only for an empty stack.
    auto top = topViewController();
    return top ? top->shouldAutorotateToInterfaceOrientation(orientation)
               : ViewController::shouldAutorotateToInterfaceOrientation(orientation);
}

}  // namespace platform
