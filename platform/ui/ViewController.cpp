/*
 * Loads a screen's view on first use, tracks its appearance and orientation, and keeps the tree of
 * child controllers. view() drives loading: loadView builds from the named layout or falls back to
 * a plain view, then viewDidLoad runs. Appearance changes come in pairs, beginAppearanceTransition
 * then endAppearanceTransition, and pass down to children whose loaded views sit inside this
 * one's; rotation picks its controllers by the same test. A parent owns its children through
 * shared pointers, while parent_ is a raw back pointer that must be cleared whenever the link
 * ends.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/FreeMemory.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PictureBuffers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform {

ViewController::ViewController() = default;

ViewController::ViewController(std::string layoutName) : layoutName_(std::move(layoutName)) {}

ViewController::~ViewController() {
    // Children may have other owners and live on, so their raw back pointers are cleared, but only
    // where they still name this controller.
    for (auto& child : children_) {
        if (child->parent_ == this)
            child->parent_ = nullptr;
    }
    if (modal_ && modal_->presenting_ == this)
        modal_->presenting_ = nullptr;
    // A screen going away frees its views, pictures and rows.
    releasePictureBuffersSoon();
    releaseFreeMemorySoon();
}

// Null when no shared_ptr owns the controller, as during construction and destruction. Callers
// hold the result so that a hook that drops the last outside reference cannot destroy the object
// in mid-method.
std::shared_ptr<ViewController> ViewController::sharedSelf() const {
    return std::const_pointer_cast<ViewController>(weak_from_this().lock());
}

// --- view -------------------------------------------------------------------------------

const std::shared_ptr<View>& ViewController::view() {
    // While loadView runs, a nested view() call gets the current pointer, perhaps still null,
    // instead of starting a second load.
    if (view_ || loadingView_)
        return view_;
    auto keep = sharedSelf();
    loadingView_ = true;
    loadView();
    // An overridden loadView may return without setting a view; callers still get one.
    if (!view_) {
        auto plain = std::make_shared<View>(Screen::main().applicationFrame());
        plain->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                   AutoresizingMask::FlexibleHeight);
        view_ = std::move(plain);
    }
    loadingView_ = false;
    // Runs with view_ set and the loading flag down, so the hook can call view() freely.
    viewDidLoad();
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
}

void ViewController::loadView() {
    if (!layoutName_.empty()) {
        auto objects = LayoutRegistry::shared().loadLayout(layoutName_, this);
        // The load may already have set view_, as setOutlet does for the name "view"; only
        // otherwise does the first object become the view.
        if (!view_ && !objects.empty())
            setView(objects.front());
        if (view_)
            return;
    }
    // Reached without a layout name, or when the layout yielded no view.
    auto plain = std::make_shared<View>(Screen::main().applicationFrame());
    plain->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    setView(std::move(plain));
}

bool ViewController::setOutlet(std::string_view name, const std::shared_ptr<View>& object) {
    if (name != "view")
        return false;
    setView(object);
    return true;
}

void ViewController::viewDidLoad() {}

void ViewController::unloadView() {
    // A view that is showing or still in transition stays; Disappearing is not enough,
    // endAppearanceTransition must have run.
    if (!view_ || appearance_ != AppearanceState::Disappeared)
        return;
    auto keep = sharedSelf();
    viewWillUnload();
    if (view_->superviewPointer())
        view_->removeFromSuperview();
    // The next view() call loads afresh, so viewDidLoad can run more than once in a controller's
    // life.
    view_.reset();
    viewDidUnload();
}

void ViewController::viewWillUnload() {}
void ViewController::viewDidUnload() {}
void ViewController::didReceiveMemoryWarning() {}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

// --- appearance -------------------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    auto keep = sharedSelf();
    if (isAppearing) {
        // A repeated begin in the same direction is dropped and not forwarded, but a reversal,
        // such as Appearing to Disappearing, goes through and calls the opposite hook.
        if (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared)
            return;
        appearance_ = AppearanceState::Appearing;
        appearanceAnimated_ = animated;
        // Loads the view before the hook runs; without one, appearanceForwardingTargets would also
        // answer an empty list.
        view();
        viewWillAppear(animated);
    } else {
        if (appearance_ == AppearanceState::Disappearing ||
            appearance_ == AppearanceState::Disappeared)
            return;
        appearance_ = AppearanceState::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Collected after the controller's own hook, so children whose views were added in
    // viewWillAppear are told too.
    for (auto& target : appearanceForwardingTargets())
        target->beginAppearanceTransition(isAppearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto keep = sharedSelf();
    // Copied first, because viewDidAppear or viewDidDisappear may begin another transition and
    // overwrite the member.
    bool animated = appearanceAnimated_;
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(animated);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(animated);
    } else {
        // An end without a matching begin stops here and does not reach the children.
        return;
    }
    for (auto& target : appearanceForwardingTargets())
        target->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceForwardingTargets() const {
    std::vector<std::shared_ptr<ViewController>> targets;
    if (!view_)
        return targets;
    for (auto& child : children_) {
        // Reads the child's view_ directly, since calling view() would load screens that are not
        // showing.
        if (child->view_ && child->view_->isDescendantOfView(view_.get()))
            targets.push_back(child);
    }
    return targets;
}

// --- containment ------------------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this || child->parent_ == this)
        return;
    // Walks up from this controller: if A holds B and B holds C, then C cannot add A, which would
    // close an ownership cycle.
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (p == child.get())
            return;  // an ancestor cannot become a child
    }
    // Leaving the old parent drops that parent's shared reference, so the child is held through
    // the move.
    auto keep = child;
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent)
        return;
    // A navigation controller keeps its own stack, so the whole removal is left to it, and
    // children_ and parent_ are not touched here.
    if (auto* nav = dynamic_cast<NavigationController*>(parent)) {
        nav->removeFromStack(*this);
        return;
    }
    auto& list = parent->children_;
    // The erase may drop the last other reference, and parent_ is still written afterwards.
    auto keep = sharedSelf();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }),
        list.end());
    parent_ = nullptr;
}

std::vector<std::shared_ptr<ViewController>> ViewController::childViewControllers() const {
    return children_;
}

std::shared_ptr<ViewController> ViewController::parentViewController() const {
    // Without a container the controller that presented this one modally answers instead.
    if (parent_)
        return parent_->sharedSelf();
    return presentingViewController();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller does not answer itself; the nearest one
    // wins.
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* nav = dynamic_cast<NavigationController*>(p))
            return std::static_pointer_cast<NavigationController>(nav->sharedSelf());
    }
    return nullptr;
}

// --- items ------------------------------------------------------------------------------

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    // Creates the navigation item if needed, while a tab bar item is only updated when it exists;
    // one made later takes title_ in tabBarItem().
    navigationItem()->setTitle(title_);
    if (tabBarItem_)
        tabBarItem_->setTitle(title_);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
    if (!navigationItem_)
        navigationItem_ = std::make_shared<NavigationItem>(title_);
    return navigationItem_;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
    if (!tabBarItem_)
        tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr, 0);
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
}

// --- orientation ------------------------------------------------------------------------

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::Portrait;
}

void ViewController::willRotateToInterfaceOrientation(InterfaceOrientation, double) {}
void ViewController::didRotateFromInterfaceOrientation(InterfaceOrientation) {}

bool ViewController::rotateToInterfaceOrientation(InterfaceOrientation orientation,
                                                  double durationSeconds) {
    // Only this controller is asked whether it may turn; the children found below turn with it
    // unasked.
    if (orientation == orientation_ || !shouldAutorotateToInterfaceOrientation(orientation))
        return false;
    // Everyone turning hears willRotate before anyone has turned, and didRotate after.
    std::vector<std::shared_ptr<ViewController>> turning{sharedSelf()};
    // A breadth-first walk over a list that grows as it goes, hence the index instead of
    // iterators. A child already in the new orientation is left out, and its own children are not
    // reached through it.
    for (std::size_t i = 0; i < turning.size(); ++i) {
        for (auto& target : turning[i]->appearanceForwardingTargets()) {
            if (target->orientation_ != orientation &&
                std::find(turning.begin(), turning.end(), target) == turning.end())
                turning.push_back(target);
        }
    }
    // Runs parallel to turning, entry for entry, because the controllers may come from different
    // orientations and each must hear its own old one.
    std::vector<InterfaceOrientation> previous;
    for (auto& c : turning) {
        previous.push_back(c->orientation_);
        c->willRotateToInterfaceOrientation(orientation, durationSeconds);
    }
    for (auto& c : turning)
        c->orientation_ = orientation;
    for (std::size_t i = 0; i < turning.size(); ++i)
        turning[i]->didRotateFromInterfaceOrientation(previous[i]);
    return true;
}

}  // namespace platform
