// The microblog directories against the sample site: the first request after the view has
// loaded, the rows and their buttons, the page numbers of load-more (and a failed read moving
// none), the accounts a button opens, the twins' differences, and the two screens no control
// opens.

#include <gtest/gtest.h>

#include "app/FeatureScreens.h"
#include "core/ui/kit/WaitView.h"
#include "microblog/directory/MicroblogAccountScreens.h"
#include "microblog/directory/QKblogViewController.h"
#include "microblog/directory/QKcompanyInformationController.h"
#include "microblog/directory/QKdetailCompanyInformationViewController.h"
#include "microblog/directory/QKpolicyMicroBolgViewController.h"
#include "microblog/directory/customBlogButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using microblog::customBlogButton;
using microblog::MicroblogAccountScreens;
using microblog::MicroblogDirectoryViewController;

// Fixture for the directory screens. Helpers work on `directory`, which only open() sets, so a
// test that builds its screen by hand has to use that screen directly and not cell() or
// loadOnePage().
class DirectoryTest : public featuretest::FeatureScreenTest {
  protected:
    void TearDown() override {
        // The openers are shared by the whole process, and one test replaces them with lambdas
        // that capture its local variables by reference. Without this reset a later tap would call
        // into variables that no longer exist.
        MicroblogAccountScreens::shared() = MicroblogAccountScreens::placeholders();
        FeatureScreenTest::TearDown();
    }
    template <class Screen>
    std::shared_ptr<Screen> open() {
        auto screen = std::make_shared<Screen>();
        directory = screen;
        showRoot(screen);
        // The table is built only once the first answer is in, so its presence marks the end of
        // loading. A timeout is recorded but does not stop the function, which has to return a
        // value; that is why the table is tested for null again below.
        EXPECT_TRUE(waitUntil([&] { return screen->tableView() != nullptr; }));
        settle();
        if (screen->tableView())
            screen->tableView()->layoutIfNeeded();
        return screen;
    }
    // Loads one further page: the pull starts it, and the clock is then moved just past the step
    // delay, the extra 0.01 keeping it off the exact boundary. A failed ASSERT leaves only this
    // helper, not the calling test.
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*directory));
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(directory->isLoadingMore());
        settle(0.5);
    }
    // Asks the controller as the table's data source instead of asking the table, so a row such as
    // 12 can be examined without scrolling to it.
    std::shared_ptr<TableViewCell> cell(int row) {
        return directory->tableViewCellForRowAtIndexPath(*directory->tableView(), {0, row});
    }
    // Looks only at direct subviews of the content view and gives null when none is a
    // customBlogButton.
    static std::shared_ptr<customBlogButton> buttonOf(const std::shared_ptr<TableViewCell>& c) {
        for (const auto& view : c->contentView()->subviews())
            if (auto button = std::dynamic_pointer_cast<customBlogButton>(view))
                return button;
        return nullptr;
    }
    // Gives the text of the first label among the direct subviews. A row without a label gives an
    // empty string, which fails a comparison with a real name.
    static std::string labelOf(const std::shared_ptr<TableViewCell>& c) {
        for (const auto& view : c->contentView()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(view))
                return label->text();
        return {};
    }

    std::shared_ptr<MicroblogDirectoryViewController> directory;
};

TEST_F(DirectoryTest, TheGovernmentDirectoryListsItsAccountsWithTheirServices) {
    auto screen = open<microblog::QKpolicyMicroBolgViewController>();
    auto requests = requestsTo("InfoList.ashx");
    // open() has already settled, so a second page asked for too early would be counted here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "infolist");
    EXPECT_EQ(requests[0].queryValue("name"), "政务微博");
    EXPECT_EQ(requests[0].queryValue("pageNum"), "10");
    EXPECT_EQ(requests[0].queryValue("PageStart"), "1");
    ASSERT_EQ(screen->arr_content().size(), 10u);
    // selectNum is the page to ask for next: page 1 has landed, so it is 2.
    EXPECT_EQ(screen->selectNum(), 2);
    EXPECT_EQ(screen->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(screen->titleLabel()->text(), "政务微博");
    EXPECT_EQ(screen->tableView()->frame(), Rect(0, 0, 320, screen->view()->bounds().height()));
    // Read from the table's own cell, which open() had laid out, because the height checked is the
    // one the table gives the row.
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 0})->frame().height(), 50);

    auto sina = cell(0);
    EXPECT_EQ(sina->reuseIdentifier(), "SimpleTableIdentifier");
    EXPECT_EQ(sina->selectionStyle(), TableViewCellSelectionStyle::None);
    EXPECT_TRUE(std::dynamic_pointer_cast<ImageView>(sina->backgroundView()));
    EXPECT_EQ(labelOf(sina), "云溪高新区发布");
    auto sinaButton = buttonOf(sina);
    ASSERT_TRUE(sinaButton);
    // A button's tag is 100 plus its row, so row 0 has 100, row 1 has 101 and, after load-more,
    // row 12 has 112.
    EXPECT_EQ(sinaButton->tag(), 100);
    // 238 + 82 = 320, so the button ends at the table's right edge and fills the 50 high row.
    EXPECT_EQ(sinaButton->frame(), Rect(238, 0, 82, 50));
    EXPECT_EQ(sinaButton->blogType(), customBlogButton::kSina);
    EXPECT_TRUE(sinaButton->imageForState(ControlState::Normal));
    auto tencentButton = buttonOf(cell(1));
    EXPECT_EQ(tencentButton->tag(), 101);
    EXPECT_EQ(tencentButton->blogType(), customBlogButton::kTencent);
}

TEST_F(DirectoryTest, LoadMoreAsksEachPageOnceAndAFailedReadMovesNothing) {
    auto screen = open<microblog::QKpolicyMicroBolgViewController>();
    loadOnePage();
    // The first page brought 10 rows and the second 3, which makes 13; the last row is therefore
    // 12.
    EXPECT_EQ(screen->arr_content().size(), 13u);
    EXPECT_EQ(screen->selectNum(), 3);
    EXPECT_EQ(buttonOf(cell(12))->tag(), 112);
    loadOnePage();  // an empty page still moves the page number
    EXPECT_EQ(screen->selectNum(), 4);
    // From here the connection is reset. Page 4 is still asked for, but selectNum stays 4 and the
    // 13 rows stay, so the next pull would ask for page 4 again.
    server->switches().set("/qeltAPI/SelectMessage/InfoList.ashx", {.resetConnection = true});
    loadOnePage();
    EXPECT_EQ(screen->selectNum(), 4);
    EXPECT_EQ(screen->arr_content().size(), 13u);
    // The page whose read failed is in the log too: "4" is the request that was reset, while "3"
    // is the empty page.
    EXPECT_EQ(pageStarts("InfoList.ashx"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(DirectoryTest, AFirstRequestThatBroughtNoAnswerBuildsNoTable) {
    server->switches().set("/qeltAPI/SelectMessage/InfoList.ashx", {.resetConnection = true});
    // Built by hand because open() waits for a table, and this screen must not get one.
    auto screen = std::make_shared<microblog::QKcompanyInformationController>();
    showRoot(screen);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("InfoList.ashx").size() == 1; }));
    // The condition is never true, so this simply waits out the half second, giving the failure
    // time to reach the screen before the checks.
    waitUntil([] { return false; }, 0.5);
    settle();
    EXPECT_FALSE(screen->tableView());
    EXPECT_EQ(screen->view()->viewWithTag(core::kWaitViewTag), nullptr);
    // Still 1, where a successful first page leaves 2: the failure did not use up the page number.
    EXPECT_EQ(screen->selectNum(), 1);
}

TEST_F(DirectoryTest, ButtonsOpenTheAccountOnItsOwnService) {
    std::vector<std::string> opened;
    MicroblogAccountScreens::shared().sina = [&](const std::string& name) {
        opened.push_back("sina:" + name);
        return std::make_shared<ViewController>();
    };
    MicroblogAccountScreens::shared().tencent = [&](const std::string& title,
                                                    const std::string& id) {
        opened.push_back("tencent:" + title + "/" + id);
        return std::make_shared<ViewController>();
    };
    auto screen = open<microblog::QKcompanyInformationController>();
    EXPECT_EQ(requestsTo("InfoList.ashx")[0].queryValue("name"), "企业信息");
    EXPECT_EQ(screen->titleLabel()->text(), "企业微博");
    // Row 0 is a Sina account, opened by its weiboname alone; row 1 is a Tencent account, opened
    // by title and id.
    const Value& sinaRow = screen->arr_content()[0];
    const Value& tencentRow = screen->arr_content()[1];
    buttonOf(cell(0))->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    // Back to the directory, so that the second tap starts from the same stack as the first.
    nav->popViewControllerAnimated(false);
    settle();
    buttonOf(cell(1))->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    settle();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "sina:" + sinaRow["weiboname"].text());
    EXPECT_EQ(opened[1], "tencent:" + tencentRow["title"].text() + "/" + tencentRow["id"].text());
    // A tap on the row itself opens nothing.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {0, 0});
    settle();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(DirectoryTest, UntilTheTimelinesLandARowOpensATitledPlaceholder) {
    // No opener is replaced here, so the tap goes through the placeholders that TearDown also puts
    // back after each test.
    auto screen = open<microblog::QKpolicyMicroBolgViewController>();
    buttonOf(cell(1))->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    settle();
    auto placeholder = std::dynamic_pointer_cast<microblog::AccountPlaceholderViewController>(
        nav->topViewController());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->screenClass(), "TCWeiboVC");
    EXPECT_EQ(placeholder->title(), screen->arr_content()[1]["title"].text());
}

TEST_F(DirectoryTest, TheFeatureTableOpensTheDirectories) {
    // Ties the table's entries 3 and 5 to these two classes. The cast gives null for a screen of
    // another type, so renumbering the entries fails here.
    core::FeatureTable table = app::applicationFeatureTable();
    EXPECT_TRUE(std::dynamic_pointer_cast<microblog::QKpolicyMicroBolgViewController>(
        table.entry(3).makeScreen()));
    EXPECT_TRUE(std::dynamic_pointer_cast<microblog::QKcompanyInformationController>(
        table.entry(5).makeScreen()));
}

TEST_F(DirectoryTest, TheScreensNoControlOpens) {
    Settings settings = core::currentSettings();
    // Set before the screen is built, because the screen's title is expected to be this setting.
    settings.company_blog_title = "云溪科技有限公司";
    core::setCurrentSettings(settings);
    auto blog = std::make_shared<microblog::QKblogViewController>();
    showRoot(blog);
    settle();
    EXPECT_EQ(blog->title(), "云溪科技有限公司");
    EXPECT_EQ(blog->tableView()->numberOfRowsInSection(0), 5);
    EXPECT_EQ(blog->tableView()->cellForRowAtIndexPath({0, 0})->frame().height(), 200);

    auto text = std::make_shared<microblog::QKdetailCompanyInformationViewController>(
        "http://example/detail", "云溪科技");
    // Pushed above the blog screen so that backToFaController has a screen to return to.
    nav->pushViewController(text, false);
    settle();
    ASSERT_TRUE(text->textView());
    // The first constructor argument is shown as it stands: the text view holds the address itself
    // and not anything fetched from it.
    EXPECT_EQ(text->textView()->text(), "http://example/detail");
    EXPECT_FALSE(text->textView()->isEditable());
    text->backToFaController();
    settle();
    EXPECT_EQ(nav->topViewController(), blog);
}

}  // namespace
