#pragma once
// A view controller: the owner of one screen's view and of that screen's part in navigation,
// as the phone platform's view controller.
//
// Design. Controllers are shared objects (std::make_shared). The view is made on first use of
// view(): loadView() makes it (by default from the layout registered under the controller's
// layout name, else a plain view of the application frame's size), then viewDidLoad() runs
// once per loaded view.
//
// Appearance. Every controller keeps an appearance state (disappeared, appearing, appeared,
// disappearing). beginAppearanceTransition()/endAppearanceTransition() move it and send
// viewWillAppear/viewDidAppear or viewWillDisappear/viewDidDisappear, each at most once per
// change, and pass the same change on to the controllers appearanceForwardingTargets() names:
// by default the child controllers (addChildViewController) whose views are inside this
// controller's view; a navigation controller names only the screen it shows. Windows,
// navigation controllers and modal presentation drive these calls; a custom container either
// adds its contained controller as a child, or forwards the calls itself. The hooks are public,
// as on the phone, so a container may also send them directly (they then bypass the state).
//
// Links. A child (of a navigation stack or a container) has a non-owning parent link, cleared
// when it leaves. A controller presenting a modal one owns it; the presented controller's link
// back is non-owning. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/LayoutOwner.h"

namespace platform {

class NavigationController;
class NavigationItem;
struct ModalPresentationRecord;
class TabBarItem;
class View;

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public std::enable_shared_from_this<ViewController>, public LayoutOwner {
  public:
    ViewController();
    // The view comes from the layout registered under `layoutName`.
    explicit ViewController(std::string layoutName);
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // --- view ----------------------------------------------------------------------------
    // Loads the view when needed (loadView, then viewDidLoad).
    const std::shared_ptr<View>& view();
    void setView(std::shared_ptr<View> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    const std::string& nibName() const { return layoutName_; }

    // Makes the view: from the layout (its "view" outlet, else its first top-level object),
    // else a plain view with the application frame, resizing with its superview. An override
    // calls setView and not the base.
    virtual void loadView();
    virtual void viewDidLoad();
    // Drops the view while it is not shown (viewWillUnload, then viewDidUnload); the next
    // view() loads a new one. The platform itself never unloads views.
    void unloadView();
    virtual void viewWillUnload();
    virtual void viewDidUnload();
    virtual void didReceiveMemoryWarning();

    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    // --- appearance ----------------------------------------------------------------------
    // Starts appearing or disappearing: nothing when already in or moving to that state, else
    // loads the view (appearing), sends the will-hook and begins the same on the forwarding
    // targets.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    // Ends the change begun: the did-hook, then the same on the forwarding targets. Nothing
    // when no change is under way.
    void endAppearanceTransition();
    AppearanceState appearanceState() const { return appearance_; }

    // --- containment ---------------------------------------------------------------------
    // Makes `child` a child of this controller (it leaves its previous parent). The container
    // places the child's view itself.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual std::vector<std::shared_ptr<ViewController>> childViewControllers() const;
    // The container or navigation controller holding this one, else the controller that
    // presented it modally, else null.
    std::shared_ptr<ViewController> parentViewController() const;
    // The nearest navigation controller among the parents.
    std::shared_ptr<NavigationController> navigationController() const;

    // --- items ---------------------------------------------------------------------------
    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    virtual void setTitle(std::string title);
    const std::shared_ptr<NavigationItem>& navigationItem();
    const std::shared_ptr<TabBarItem>& tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // --- orientation ---------------------------------------------------------------------
    // Portrait only unless overridden.
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation);
    // Before the turn: the view still has its old frame.
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation,
                                                  double durationSeconds);
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation previous);
    InterfaceOrientation interfaceOrientation() const { return orientation_; }
    // Turns to `orientation` when shouldAutorotate allows it: willRotate, the new orientation,
    // didRotate, on this controller and then its forwarding targets. Answers whether it turned.
    bool rotateToInterfaceOrientation(InterfaceOrientation orientation,
                                      double durationSeconds = 0.4);

    // --- modal presentation --------------------------------------------------------------
    // Shows `controller` over the whole application frame, sliding up when animated. Waits
    // for a running transition. Nothing when this controller already presents one.
    void presentModalViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Dismisses the controller this one presents; sent to a presented controller (or one
    // inside it), dismisses that one.
    void dismissModalViewControllerAnimated(bool animated);
    std::shared_ptr<ViewController> modalViewController() const { return modal_; }
    std::shared_ptr<ViewController> presentingViewController() const;

    // --- layout owner --------------------------------------------------------------------
    // The base knows the outlet "view"; subclasses add theirs and call the base for the rest.
    bool setOutlet(std::string_view name, const std::shared_ptr<View>& object) override;

  protected:
    // Which controllers share this one's appearance changes and turns.
    virtual std::vector<std::shared_ptr<ViewController>> appearanceForwardingTargets() const;

  private:
    friend class NavigationController;
    friend class ModalTransition;
    void setParent(ViewController* parent) { parent_ = parent; }
    ViewController* parentPointer() const { return parent_; }
    std::shared_ptr<ViewController> sharedSelf() const;

    std::string layoutName_;
    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;

    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;

    ViewController* parent_ = nullptr;  // cleared when the child leaves or the parent goes
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> modal_;
    ViewController* presenting_ = nullptr;  // cleared on dismissal or when the presenter goes
    std::shared_ptr<ModalPresentationRecord> presentation_;  // where a shown modal covers
};

}  // namespace platform
