/*
 * Follows view controllers through loading, appearance, containment, window display and rotation
 * by comparing the lines they write to a shared log. The controllers write a line as they are told
 * of an event, and take() returns the lines so far and empties the log, so a later check sees just
 * what happened since the previous one. The "did" half of a change that a window or navigation
 * controller drives arrives on a later turn of the run loop, so those tests call advance() between
 * a change and its final lines.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "tests/platform/ui/ControllerFixture.h"

using namespace platform;

namespace {

using ViewControllerTest = ControllerTest;

TEST_F(ViewControllerTest, ViewLoadsOnFirstUseAtTheApplicationFrame) {
    auto c = make("c");
    EXPECT_FALSE(c->isViewLoaded());
    EXPECT_TRUE(log->lines.empty());

    // Creating the controller logged nothing; this first access is what loads the view.
    const auto& view = c->view();
    EXPECT_TRUE(c->isViewLoaded());
    // The frame starts 20 points down and is 460 high, so it ends at 480.
    EXPECT_EQ(view->frame(), (Rect{0, 20, 320, 460}));
    EXPECT_EQ(c->view(), view);
    EXPECT_EQ(log->take(), (Lines{"c load"}));

    // Unloading drops the view but not the controller, and the next access loads again with a
    // second "load" line.
    c->unloadView();
    EXPECT_FALSE(c->isViewLoaded());
    c->view();
    EXPECT_EQ(log->take(), (Lines{"c load"}));
}

// A screen whose layout binds its view, a label outlet and a button action.
class LayoutScreen final : public RecordingController {
  public:
    using RecordingController::RecordingController;
    // Stays null until the layout runs, which happens on the first call to view().
    std::shared_ptr<View> label;
    int taps = 0;

    // Returning true tells the layout that the name was taken. Other names, "view" among them,
    // must go on to the base class, or the controller would not receive its root view.
    bool setOutlet(std::string_view name, const std::shared_ptr<View>& object) override {
        if (name == "label") {
            label = object;
            return true;
        }
        return ViewController::setOutlet(name, object);
    }
    // An unknown action name gives an empty function, which a caller can test for before calling
    // it.
    LayoutAction actionNamed(std::string_view name) override {
        if (name != "tap:")
            return {};
        // The action may be stored anywhere and outlive the screen, so it holds a weak pointer; a
        // shared one would keep the screen alive through its own button.
        std::weak_ptr<ViewController> weak = weak_from_this();
        return [weak](const std::shared_ptr<View>&) {
            // The pointer came from this very object, so the static cast is exact. After the
            // screen has gone, lock() gives null and the tap does nothing.
            if (auto self = std::static_pointer_cast<LayoutScreen>(weak.lock()))
                ++self->taps;
        };
    }
};

TEST_F(ViewControllerTest, LayoutNameBuildsTheViewAndBindsTheOwner) {
    // Declared outside the layout function so that it can be called after the screen has been
    // destroyed.
    LayoutAction wired;
    LayoutRegistry::shared().registerLayout("ProfileVC", [&](LayoutContext& context) {
        auto root = std::make_shared<View>(Rect{0, 0, 320, 460});
        auto label = std::make_shared<View>(Rect{10, 10, 100, 20});
        root->addSubview(label);
        context.connect("view", root);
        context.connect("label", label);
        wired = context.action("tap:");
        return std::vector<std::shared_ptr<View>>{root};
    });
    auto screen = std::make_shared<LayoutScreen>("profile", log, "ProfileVC");
    EXPECT_EQ(screen->nibName(), "ProfileVC");
    // Building happens here; the label and the wired action checked below are empty before this
    // call.
    ASSERT_NE(screen->view(), nullptr);
    EXPECT_EQ(screen->view()->frame(), (Rect{0, 0, 320, 460}));
    ASSERT_NE(screen->label, nullptr);
    EXPECT_EQ(screen->label->superview(), screen->view());
    ASSERT_TRUE(wired);
    wired(screen->label);
    EXPECT_EQ(screen->taps, 1);

    // The action does not keep its owner alive.
    std::weak_ptr<ViewController> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired());
    // The owner is gone, so this call must come back without touching it.
    wired(nullptr);
}

TEST_F(ViewControllerTest, LayoutWithoutViewOutletGivesItsFirstObjectOrAPlainView) {
    auto first = std::make_shared<View>(Rect{0, 0, 10, 10});
    LayoutRegistry::shared().registerLayout("Two", [&](LayoutContext&) {
        return std::vector<std::shared_ptr<View>>{first, std::make_shared<View>()};
    });
    auto a = std::make_shared<RecordingController>("a", log, "Two");
    // The layout connects nothing, so the first object of its result becomes the view.
    EXPECT_EQ(a->view(), first);

    // No layout is registered under this name, so the controller falls back to a plain view.
    auto b = std::make_shared<RecordingController>("b", log, "Missing");
    EXPECT_EQ(b->view()->frame(), Screen::main().applicationFrame());
}

TEST_F(ViewControllerTest, AppearanceChangesAreSentOnceEach) {
    auto c = make("c");
    c->beginAppearanceTransition(true, false);
    // A repeated begin or end in the same direction is dropped, which leaves one willAppear and
    // one didAppear in the log.
    c->beginAppearanceTransition(true, false);
    c->endAppearanceTransition();
    c->endAppearanceTransition();
    EXPECT_EQ(c->appearanceState(), AppearanceState::Appeared);
    c->beginAppearanceTransition(false, true);
    // Turning back half way: the appearance starts again.
    c->beginAppearanceTransition(true, true);
    c->endAppearanceTransition();
    // There is no didDisappear: the disappearance was turned round before it ended.
    EXPECT_EQ(log->take(), (Lines{"c load", "c willAppear", "c didAppear", "c willDisappear",
                                  "c willAppear", "c didAppear"}));
}

// A custom container holding another controller's view, as the side-menu container holds its
// feature's navigation controller.
class Container final : public RecordingController {
  public:
    using RecordingController::RecordingController;
    // Links the controllers first and the views second. The appearance calls go to a child whose
    // view is inside the container, so both links are needed; the test's loose child has only the
    // first and hears nothing.
    void setRoot(const std::shared_ptr<ViewController>& root) {
        addChildViewController(root);
        // The container's bounds, not its frame, because the child's frame is measured in the
        // container's own coordinates.
        root->view()->setFrame(view()->bounds());
        view()->addSubview(root->view());
    }
};

TEST_F(ViewControllerTest, ContainerForwardsAppearanceToItsChild) {
    auto home = make("home");
    auto appNav = std::make_shared<NavigationController>(home);
    showInWindow(appNav);

    auto feature = make("feature");
    auto featureNav = std::make_shared<NavigationController>(feature);
    auto container = std::make_shared<Container>("container", log);
    auto loose = make("loose");  // a child whose view is not inside the container
    // Runs while the container's view is loading, which is why "feature load" comes straight after
    // "container load".
    container->onDidLoad = [&] {
        container->setRoot(featureNav);
        container->addChildViewController(loose);
    };
    appNav->pushViewController(container, true);
    advance(1);
    // The parent is told before its child at each stage. The loose child has no line at all, so
    // its view was not loaded either.
    EXPECT_EQ(log->take(), (Lines{"container load", "feature load", "home willDisappear",
                                  "container willAppear", "feature willAppear", "home didDisappear",
                                  "container didAppear", "feature didAppear"}));
    EXPECT_EQ(feature->navigationController(), featureNav);
    EXPECT_EQ(featureNav->parentViewController(), container);
    // 460 less the outer bar's 44 is 416, and the feature's own bar takes another 44, leaving 372.
    EXPECT_EQ(feature->view()->frame().height(), 416 - 44);  // both bars shown

    // A screen pushed inside the feature, then the whole container popped.
    auto detail = make("detail");
    featureNav->pushViewController(detail, true);
    advance(1);
    // Throws away the lines of the push so that the next check sees the pop alone.
    log->take();
    appNav->popViewControllerAnimated(false);
    advance(0);
    // The call reaches detail, the screen then on top of the inner stack. The feature below it
    // gets nothing, having already disappeared when detail was pushed.
    EXPECT_EQ(log->take(),
              (Lines{"container willDisappear", "detail willDisappear", "home willAppear",
                     "container didDisappear", "detail didDisappear", "home didAppear"}));
    EXPECT_EQ(feature->appearanceState(), AppearanceState::Disappeared);
}

TEST_F(ViewControllerTest, WindowRootAppearsWhenTheWindowShows) {
    auto root = make("root");
    window = std::make_shared<Window>();
    window->setRootViewController(root);
    EXPECT_EQ(root->view()->superview(), window);
    EXPECT_EQ(root->view()->frame(), (Rect{0, 20, 320, 460}));
    // Becoming the root of a window that is not shown loads and places the view, but no appearance
    // call is made yet.
    EXPECT_EQ(log->take(), (Lines{"root load"}));

    window->makeKeyAndVisible();
    // The "will" call is made at once, the "did" call on the next turn of the loop.
    EXPECT_EQ(log->take(), (Lines{"root willAppear"}));
    advance(0);
    EXPECT_EQ(log->take(), (Lines{"root didAppear"}));

    auto other = make("other");
    window->setRootViewController(other);
    EXPECT_EQ(root->view()->superview(), nullptr);
    advance(0);
    // The old root is told it will disappear before the new one even loads; both changes then
    // finish together in the next turn.
    EXPECT_EQ(log->take(), (Lines{"root willDisappear", "other load", "other willAppear",
                                  "root didDisappear", "other didAppear"}));
    window->setHidden(true);
    advance(0);
    EXPECT_EQ(log->take(), (Lines{"other willDisappear", "other didDisappear"}));
}

TEST_F(ViewControllerTest, ItemsAndStoredValues) {
    auto c = make("c");
    c->setTitle("登录");
    EXPECT_EQ(c->navigationItem()->title(), "登录");
    EXPECT_EQ(c->tabBarItem()->title(), "登录");
    c->tabBarItem()->setImage(nullptr);
    c->setHidesBottomBarWhenPushed(true);
    EXPECT_TRUE(c->hidesBottomBarWhenPushed());
    // Asking twice must give the same item, or a title set through one call would be lost to the
    // next.
    EXPECT_EQ(c->navigationItem(), c->navigationItem());
}

// Turns reach the screen shown inside a navigation controller, which answers for it.
class Turning final : public RecordingController {
  public:
    using RecordingController::RecordingController;
    // Minus one shows that the callback did not run.
    double heightBeforeTurn = -1;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) override { return true; }
    void willRotateToInterfaceOrientation(InterfaceOrientation o, double) override {
        // Read before the turn takes effect, so both the height and the orientation must still be
        // the old ones.
        heightBeforeTurn = view()->frame().height();
        EXPECT_EQ(interfaceOrientation(), InterfaceOrientation::Portrait);
        EXPECT_TRUE(isLandscape(o));
    }
};

TEST_F(ViewControllerTest, OrientationIsPortraitUnlessTheScreenAllowsMore) {
    auto plain = make("plain");
    EXPECT_TRUE(plain->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    // A screen that does not override the question refuses landscape, and the turn reports false.
    EXPECT_FALSE(plain->rotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));

    auto player = std::make_shared<Turning>("player", log);
    auto nav = std::make_shared<NavigationController>(player);
    showInWindow(nav);
    // The navigation controller has no answer of its own here: it passes the question to the
    // player and the turn goes ahead.
    EXPECT_TRUE(nav->rotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
    EXPECT_EQ(player->heightBeforeTurn, 416);
    EXPECT_EQ(player->interfaceOrientation(), InterfaceOrientation::LandscapeRight);
}

}  // namespace
