// The forum's post form, post page and reply form, and the filter menu: what publishing logs
// and opens, the menus' positions and items, the stored choice and the callback.

#include <optional>

#include "features/forum/QKinvitationReturnViewController.h"
#include "features/forum/QKloginViewController.h"
#include "features/forum/QKpostContentDetailViewController.h"
#include "features/forum/QKpostController.h"
#include "features/forum/popTableMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using features::popTableMenu;
using features::QKinvitationReturnViewController;
using features::QKloginViewController;
using features::QKpostContentDetailViewController;
using features::QKpostController;

// Each test puts a screen in the window, drives it with simulated touches and typing, then checks
// what was printed to the console, kept in the user defaults, sent to the server or pushed on the
// navigation controller. For the menus a bare host screen is shown first, because openMenu adds
// its menu to the host's view. The menu's callback appends a Call to `calls`; a slot left unset
// there belongs to a menu that was not the one used.
struct Call {
    std::optional<std::string> first, second, third;
    bool operator==(const Call&) const = default;
};

class ForumPostScreensTest : public featuretest::FeatureScreenTest {
  protected:
    // The fixture's own share of the host goes first. The window and `nav` still hold the screen
    // while the base class lets running animations end, and once they go nothing here keeps it
    // alive past the server and the settings.
    void TearDown() override {
        host.reset();
        FeatureScreenTest::TearDown();
    }
    // A screen to hold the menus.
    void showHost() {
        host = std::make_shared<ViewController>();
        showRoot(host);
        settle();
    }
    // Call showHost first: the menu goes into the host's view. The pointer returned is a second
    // share beside the one that view holds, so a test that checks that a menu dies has to let go
    // of it.
    std::shared_ptr<popTableMenu> openMenu(int index) {
        auto menu = popTableMenu::initWithFrame(
            {0, 0, 320, 400}, index,
            [this](const popTableMenu::Slot& a, const popTableMenu::Slot& b,
                   const popTableMenu::Slot& c) {
                calls.push_back({a, b, c});
            });
        host->view()->addSubview(menu);
        settle(0.2);
        return menu;
    }
    // Finds a row by its tag, kItemTagBase plus the row number, and gives null when there is no
    // such view or it is not a button.
    std::shared_ptr<Button> item(const std::shared_ptr<popTableMenu>& menu, int row) {
        return std::dynamic_pointer_cast<Button>(
            menu->viewWithTag(popTableMenu::kItemTagBase + row));
    }

    std::shared_ptr<ViewController> host;
    std::vector<Call> calls;
};

TEST_F(ForumPostScreensTest, PublishingLogsTheTextsAsLastEditedAndOpensTheLogin) {
    auto post = std::make_shared<QKpostController>();
    showRoot(post);
    settle();
    EXPECT_EQ(post->titleBar().bar.title->text(), "发帖");
    EXPECT_EQ(post->contentBox()->text(), "说点什么吧~");
    {
        // The block ends this recorder before the second one below is made, so the two publishes
        // are recorded apart.
        testing_support::ConsoleRecorder console;
        tapAt(centreOf(*post->titleBar().action));
        settle();
        // Nothing has been edited yet, so both lines are empty although the content box shows its
        // opening text: the stored texts are logged, not the ones on show.
        EXPECT_EQ(console.lines(), (std::vector<std::string>{"", ""}));
        EXPECT_TRUE(std::dynamic_pointer_cast<QKloginViewController>(nav->topViewController()));
    }
    nav->popViewControllerAnimated(false);
    settle();

    tapAt(centreOf(*post->titleField()));
    settle(0.3);
    app().insertText("招生");
    app().insertReturn();
    settle(0.3);
    // Read after the return key has ended the title's editing, so this is the form's position at
    // rest.
    const double y = post->bg()->frame().origin.y;
    tapAt(centreOf(*post->contentBox()));
    settle(0.3);
    // The form stands 50 points higher while the content is edited and comes back when editing
    // ends.
    EXPECT_EQ(post->bg()->frame().origin.y, y - 50);
    app().insertText("何时");
    app().insertReturn();  // ends editing, no line break
    settle(0.3);
    EXPECT_EQ(post->bg()->frame().origin.y, y);
    // The opening text is real content and not a placeholder, so the typed text is added behind
    // it.
    EXPECT_EQ(post->strContent(), "说点什么吧~何时");
    // Still editing: the content as it was when editing last ended.
    tapAt(centreOf(*post->contentBox()));
    settle(0.3);
    app().insertText("开学");
    testing_support::ConsoleRecorder console;
    // Called directly, so no touch comes between the typing and the publish to end the editing.
    post->goSendPage();
    settle();
    // The second line lacks 开学: the content is stored only when its editing ends.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"招生", "说点什么吧~何时"}));
}

TEST_F(ForumPostScreensTest, PostPageOpensTheReplyFormWhichSendsNothing) {
    auto page = std::make_shared<QKpostContentDetailViewController>(
        Dictionary{{"url", Value("http://forum.example/thread/1.html")}});
    showRoot(page);
    settle();
    EXPECT_EQ(page->str_html(), "http://forum.example/thread/1.html");
    EXPECT_EQ(page->titleBar().bar.title->text(), "帖子正文");
    EXPECT_EQ(page->titleBar().bar.title->frame().size, Size(120, 23));
    auto table = page->tbView();
    table->layoutIfNeeded();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(2, 0)).height(), 70);
    auto header = table->tableHeaderView();
    ASSERT_TRUE(header);
    EXPECT_GT(header->frame().height(), 40);  // four questions wrap over several lines

    tapAt(centreOf(*page->titleBar().action));
    settle();
    auto reply =
        std::dynamic_pointer_cast<QKinvitationReturnViewController>(nav->topViewController());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->titleBar().bar.title->text(), "回帖");
    tapAt(centreOf(*reply->contentBox()));
    settle(0.3);
    app().insertText("九月");
    app().insertReturn();
    settle(0.3);
    // Counted just before the tap, so that whatever the screens loaded earlier doesn't matter.
    const std::size_t requests = log().entries().size();
    testing_support::ConsoleRecorder console;
    tapAt(centreOf(*reply->titleBar().action));
    settle();
    // One line only, as a reply has no title.
    EXPECT_EQ(console.lines(), std::vector<std::string>{"说点什么吧~九月"});
    EXPECT_EQ(log().entries().size(), requests);
}

TEST_F(ForumPostScreensTest, MenusLieInTheirColumnsWithTheirItems) {
    showHost();
    const struct {
        int index;
        std::vector<std::string> items;
    } menus[] = {
        {0, {"全部", "已回复", "未处理", "处理中", "其他"}},
        {1, {"全部", "精华"}},
        {2, {"一天", "两天", "周", "月", "季"}},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.index);
        auto menu = openMenu(m.index);
        EXPECT_EQ(menu->backgroundColor(), Color::clear());
        EXPECT_EQ(menu->content(), m.items);
        // A menu's column follows from its index: menu 2 starts at x 160, and its five rows make
        // it 150 high.
        EXPECT_EQ(menu->itemsView()->frame(), Rect(80.0 * m.index, 0, 80, 30.0 * m.items.size()));
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            auto button = item(menu, static_cast<int>(i));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->titleForState(ControlState::Normal), m.items[i]);
            // Rows repeat every 30 points, with one point left free above each: row 2 runs from y
            // 61 to 90.
            EXPECT_EQ(button->frame(), Rect(0, 1 + 30.0 * i, 80, 29));
            EXPECT_EQ(button->isSelected(), i == 0);  // nothing chosen yet: the first row
        }
        // Taken away so that the next menu doesn't open on top of this one.
        menu->removeSelf();
    }
    // An index without a menu gives an empty list of items; a null callback is accepted here.
    EXPECT_TRUE(popTableMenu::initWithFrame({}, 5, nullptr)->content().empty());
}

TEST_F(ForumPostScreensTest, ChoosingAnItemStoresItAndCallsBackInItsSlot) {
    showHost();
    auto menu = openMenu(1);
    std::weak_ptr<popTableMenu> weak = menu;
    auto digest = item(menu, 1);
    ASSERT_TRUE(digest);
    // Row 1 has this tag, so the rows count up from 200100.
    EXPECT_EQ(digest->tag(), 200101);
    menu.reset();  // the window's view holds the menu
    tapAt(centreOf(*digest));
    settle();
    EXPECT_EQ(calls, (std::vector<Call>{{std::nullopt, "1", std::nullopt}}));
    // The menu's index is the key and the row is the value. Both are 1 here; menu 2 below tells
    // them apart with key 2 and value 4.
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("1"), "1");
    EXPECT_TRUE(weak.expired());  // taken away

    // Reopened: the row chosen last time shows in red.
    menu = openMenu(1);
    EXPECT_TRUE(item(menu, 1)->isSelected());
    EXPECT_FALSE(item(menu, 0)->isSelected());
    EXPECT_EQ(item(menu, 1)->titleColorForState(ControlState::Selected), Color::red());
    // A tap beside the items takes the menu away without a call.
    tapAt(onScreen(*menu, {200, 300}));
    settle();
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_EQ(calls.size(), 1u);

    menu = openMenu(2);
    // The button's action is sent without a touch; it takes the same path to the callback and the
    // store.
    item(menu, 4)->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(calls.back(), (Call{std::nullopt, std::nullopt, "4"}));
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("2"), "4");
    // Each menu keeps its own choice: storing one for menu 2 leaves that of menu 1 alone.
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("1"), "1");
}

}  // namespace
