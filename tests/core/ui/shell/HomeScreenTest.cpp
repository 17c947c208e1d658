/*
 * Drives the home screen by taps, direct button calls and notifications, then checks what the
 * navigation controller holds. A grid button pushes a container with the side menu on its left and
 * the feature's screen at its root; "showRootView" leads back home. A side-menu choice takes a
 * longer way: it is stored as a pending page, and home opens it when it next appears. Transitions
 * run on the virtual clock, so a test calls settle() to see the end state, or checks before that
 * to see one under way.
 */
#include <gtest/gtest.h>

#include "core/ui/shell/FeatureTable.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/ui/shell/HomeScreenFixture.h"

using namespace platform;

namespace {

class HomeGridTest : public screentest::HomeScreenTest {
  protected:
    void SetUp() override {
        // The base SetUp has to come first: it starts the server and installs the settings and
        // layout that the home screen is built on.
        HomeScreenTest::SetUp();
        showHome();
    }
    // Sends the notification and lets the pop finish, so callers can go on with home on top.
    void backHome() {
        NotificationCenter::defaultCenter().post("showRootView");
        settle();
        ASSERT_EQ(appNav->topViewController(), home);
    }
    // What a side-menu row does while a feature (the news centre) is open.
    void postPageInfo(Value pageInfo) {
        // The notifications are meant for an open feature, so one is opened and settled first.
        home->btnclicked(*gridButton(0));
        settle();
        ASSERT_NE(openContainer(), nullptr);
        Dictionary info;
        // A nil value leaves the key out altogether, which is how the "missing" case differs from
        // an unusable number.
        if (!pageInfo.isNil())
            info.set("pageInfo", pageInfo);
        NotificationCenter::defaultCenter().post("popToRoot");
        // There is no settle() after this, so the caller can still see the choice pending.
        NotificationCenter::defaultCenter().post("popToFirst", {}, info);
    }
};

TEST_F(HomeGridTest, GridHoldsExactlyNineButtonsAtTheirFramesAndTags) {
    const auto& grid = home->menuBackground();
    EXPECT_EQ(grid->frame(), (Rect{15, 80, 290, 548 - 150}));
    EXPECT_TRUE(grid->isUserInteractionEnabled());
    EXPECT_EQ(grid->subviewCount(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        auto button = gridButton(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->superviewPointer(), grid.get());
        // Three columns 100 apart and rows 110 apart: button 5 has column 2 and row 1, so it
        // starts at (205, 120).
        EXPECT_EQ(button->frame(), (Rect{5.0 + 100 * (i % 3), 10.0 + 110 * (i / 3), 80, 80}));
        EXPECT_EQ(button->imageForState(ControlState::Normal),
                  Image::imageNamed(home->features().entry(i).gridImage));
    }
    // The feature table goes on past the grid, but its further entries get no button; tag 1009
    // would be entry 9.
    for (int tag = 1009; tag <= 1011; ++tag)
        EXPECT_EQ(home->view()->viewWithTag(tag), nullptr) << tag;
}

TEST_F(HomeGridTest, BackgroundLogoAndWeatherIconStandWhereTheyShould) {
    EXPECT_EQ(home->background()->frame(), (Rect{0, 0, 320, 548}));
    EXPECT_EQ(home->background()->image(), Image::imageNamed("homebg.png"));
    // Both image views are found by their picture, so a missing view leaves its flag false and
    // fails the test just as a wrong frame does.
    bool logo = false, icon = false;
    for (const auto& view : home->view()->subviews()) {
        auto image = std::dynamic_pointer_cast<ImageView>(view);
        if (!image)
            continue;
        if (image->image() == Image::imageNamed("bt_logo.png"))
            logo = image->frame() == Rect{25, 18, 160, 35};
        if (image->image() == Image::imageNamed("Weather-Icon.png"))
            icon = image->frame() == Rect{220, 30, 24, 17};
    }
    EXPECT_TRUE(logo);
    EXPECT_TRUE(icon);
    EXPECT_TRUE(appNav->isNavigationBarHidden());
}

TEST_F(HomeGridTest, SmallScreenBackgroundTakesTheViewHeight) {
    // SetUp has already shown home on the default screen. The old window and controllers go first,
    // so that showHome() lays everything out anew for the smaller profile.
    window.reset();
    appNav.reset();
    home.reset();
    Screen::main().setProfile(ScreenProfile::Phone35);
    showHome();
    EXPECT_EQ(home->background()->frame(), (Rect{0, 0, 320, 460}));
    // The height of 310 just holds the grid: the last row starts at 10 + 2 * 110 = 230 and is 80
    // high.
    EXPECT_EQ(home->menuBackground()->frame(), (Rect{15, 80, 290, 460 - 150}));
}

TEST_F(HomeGridTest, EachButtonOpensItsFeatureInsideTheContainer) {
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const core::FeatureEntry& entry = home->features().entry(i);
        auto button = gridButton(i);
        tapAt(centreOf(*button));
        // Checked before settle(), while the press still shows; the images are back to normal once
        // home has returned.
        EXPECT_EQ(button->imageForState(ControlState::Normal),
                  Image::imageNamed(entry.pressedImage));
        settle();
        auto container = openContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_NE(
            std::dynamic_pointer_cast<core::MeunViewController>(container->leftViewController()),
            nullptr);
        auto screen = openFeatureScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), entry.title);
        EXPECT_EQ(screen->screenClass(), entry.screenClass);
        EXPECT_EQ(screen->view()->windowPointer(), window.get());
        EXPECT_NE(screen->navigationItem()->leftBarButtonItem(), nullptr);  // the menu button

        backHome();
        // Goes through all nine buttons, since a press could also leave a wrong image on a
        // neighbour.
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(gridButton(j)->imageForState(ControlState::Normal),
                      Image::imageNamed(home->features().entry(j).gridImage))
                << j;
    }
}

TEST_F(HomeGridTest, PressingAnotherButtonGivesTheFormerOneItsImageBack) {
    // Two presses before the home screen disappears: only the last one shows pressed.
    auto first = gridButton(0), second = gridButton(4);
    home->btnclicked(*first);
    home->btnclicked(*second);
    EXPECT_EQ(first->imageForState(ControlState::Normal), Image::imageNamed("newscenter.png"));
    EXPECT_EQ(second->imageForState(ControlState::Normal),
              Image::imageNamed("netSpeaker_click.png"));
    // Lets the transitions begun by the two presses run out before TearDown drops the screens.
    settle();
}

// The page number counts from one while the table counts from zero: "6" opens entry 5 and "9"
// entry 8. Zero, 13, text and a missing value open nothing.
TEST_F(HomeGridTest, SideMenuChoiceOpensItsFeatureOnTheNextAppearanceOnce) {
    struct Case {
        const char* name;
        Value pageInfo;
        std::string opens;  // the title of the feature that opens, "" for none
    };
    const Case cases[] = {
        {"company microblogs", Value("6"), "企业微博"},
        {"news centre", Value("1"), "新闻中心"},
        {"reading", Value("9"), "书香阅读"},
        {"zero", Value("0"), ""},
        {"past the table", Value("13"), ""},
        {"not a number", Value("abc"), ""},
        {"missing", Value(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        postPageInfo(c.pageInfo);
        // Even an unusable value counts as pending until home appears; that appearance uses it up,
        // whether or not a feature opens.
        EXPECT_TRUE(home->hasPendingPage());
        settle();
        EXPECT_FALSE(home->hasPendingPage());
        EXPECT_EQ(openFeatureTitle(), c.opens);
        if (!c.opens.empty()) {
            backHome();
            EXPECT_EQ(appNav->topViewController(), home);  // not opened again
        }
        EXPECT_EQ(appNav->viewControllers().size(), 1u);
    }
}

TEST_F(HomeGridTest, EntriesPastTheGridArePushedBareFromTheSideMenuPath) {
    postPageInfo(Value("10"));
    // The push has no animation, so running what is due now is enough, without moving the clock
    // on.
    advance(0);
    auto screen = std::dynamic_pointer_cast<core::FeaturePlaceholderViewController>(
        appNav->topViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "区长信箱");
    EXPECT_FALSE(app().isIgnoringInteractionEvents());  // not animated
}

TEST_F(HomeGridTest, CompanyMicroblogRowWhileTheServiceHallIsOpenSwitchesByWayOfHome) {
    tapAt(centreOf(*gridButton(2)));
    settle();
    auto hall = openContainer();
    ASSERT_NE(hall, nullptr);
    // Asserted so that the switch below is known to start from a feature other than the one
    // chosen.
    ASSERT_EQ(openFeatureTitle(), "服务大厅");
    auto menu = std::dynamic_pointer_cast<core::MeunViewController>(hall->leftViewController());
    ASSERT_NE(menu, nullptr);

    // The menu button slides the menu in; the "企业微博" row is the sixth.
    tapAt(centreOf(*std::dynamic_pointer_cast<Button>(
        openFeatureScreen()->navigationItem()->leftBarButtonItem()->customView())));
    settle(0.4);
    ASSERT_TRUE(hall->isShowingLeftView());
    window->layoutIfNeeded();  // as before the screen is drawn
    auto row = menu->tableView()->cellForRowAtIndexPath(IndexPath::forRow(5, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->textLabel()->text(), "企业微博");
    tapAt(onScreen(*row, {60, 20}));  // on the part of the row the root leaves uncovered
    // The hall's container went without a slide; home shows, then pushes the new one.
    EXPECT_EQ(appNav->topViewController(), home);
    EXPECT_FALSE(app().isIgnoringInteractionEvents());
    // Runs the pending push but does not let its animation finish, which is why interaction is
    // still ignored a few lines below.
    advance(0);
    EXPECT_EQ(hall->view()->windowPointer(), nullptr);
    auto company = openContainer();
    ASSERT_NE(company, nullptr);
    EXPECT_NE(company, hall);
    EXPECT_EQ(openFeatureTitle(), "企业微博");
    EXPECT_TRUE(app().isIgnoringInteractionEvents());  // pushed with animation
    settle();
    // Home and the new container; the hall's container was replaced, not left underneath.
    EXPECT_EQ(appNav->viewControllers().size(), 2u);

    backHome();
    settle();
    EXPECT_EQ(appNav->topViewController(), home);
}

TEST_F(HomeGridTest, HeaderOfTheMenuReturnsHome) {
    home->btnclicked(*gridButton(7));
    settle();
    auto container = openContainer();
    ASSERT_NE(container, nullptr);
    // Shown without animation, so a short settle is enough before the tap.
    container->showLeftController(false);
    settle(0.1);
    auto menu =
        std::dynamic_pointer_cast<core::MeunViewController>(container->leftViewController());
    tapAt(centreOf(*menu->homeButton()));
    EXPECT_EQ(appNav->topViewController(), home);
    EXPECT_TRUE(app().isIgnoringInteractionEvents());  // popped with animation
    settle();
    EXPECT_EQ(appNav->viewControllers().size(), 1u);
    // Unlike a row, the header stores no choice, so home stays on top after it appears.
    EXPECT_FALSE(home->hasPendingPage());
}

TEST_F(HomeGridTest, RowOfTheOpenFeatureClosesAndReopensIt) {
    home->btnclicked(*gridButton(6));
    settle();
    auto before = openContainer();
    ASSERT_NE(before, nullptr);
    std::dynamic_pointer_cast<core::MeunViewController>(before->leftViewController())
        ->didSelectRow(6);
    settle();
    auto after = openContainer();
    ASSERT_NE(after, nullptr);
    // Holding the old container in "before" keeps it alive, so a new one cannot turn up at the
    // same address and pass for it.
    EXPECT_NE(after, before);
    EXPECT_EQ(openFeatureTitle(), "人才服务");
    EXPECT_EQ(appNav->viewControllers().size(), 2u);
}

}  // namespace
