/*
 * Checks the side menu's table and home header, and the notifications they send to the rest of the
 * app. A tapped row reaches didSelectRow, which posts popToRoot and then popToFirst with the
 * feature's number; the header posts only showRootView. The rows' titles and pictures are checked
 * twice, against literal values and against the feature table they must agree with. Observers are
 * created before the tap, since they can record only what is posted afterwards.
 */
#include "core/ui/shell/MeunViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/RecordingObserver.h"

using core::MeunViewController;
using namespace platform;

namespace {

class SideMenuTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        menu = std::make_shared<MeunViewController>();
        showInWindow(menu);
        // Layout is forced here so that the tests can look up rows and tap them without waiting
        // for a layout pass.
        menu->view()->layoutIfNeeded();
    }

    TableView& table() { return *menu->tableView(); }
    std::shared_ptr<TableViewCell> cell(int row) {
        return table().cellForRowAtIndexPath(IndexPath::forRow(row, 0));
    }

    std::shared_ptr<MeunViewController> menu;
};

TEST_F(SideMenuTest, NineRowsInFeatureOrderUnderTheHomeHeader) {
    struct Row {
        const char* title;
        const char* image;
    };
    const Row rows[] = {
        {"新闻中心", "left_newscenter.png"},
        {"新区印象", "left_newarea_impression.png"},
        {"服务大厅", "left_servicehall.png"},
        {"政务微博", "left_Government_blog.png"},
        {"网络发言人", "bt_06.png"},
        {"企业微博", "bt_07.png"},
        {"人才服务", "left_Personnel_services.png"},
        {"高新区报", "left_Hightech_newspaper.png"},
        {"书香阅读", "bt_08.png"},
    };
    ASSERT_EQ(table().numberOfSections(), 1);
    ASSERT_EQ(table().numberOfRowsInSection(0), 9);
    // The table takes its height from the menu's view, so only the width of 320 is fixed.
    EXPECT_EQ(table().frame(), (Rect{0, 0, 320, menu->view()->frame().height()}));
    EXPECT_EQ(table().backgroundColor(), *Color::fromHex("2a2a2a"));
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table().rectForRowAtIndexPath(IndexPath::forRow(i, 0)).height(), 45);
        auto c = cell(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->reuseIdentifier(), "CellIdentifier");
        EXPECT_EQ(c->textLabel()->text(), rows[i].title);
        EXPECT_EQ(c->textLabel()->font().pointSize(), 18);
        EXPECT_EQ(c->textLabel()->textColor(), Color::whiteColor());
        EXPECT_EQ(c->imageView()->image(), Image::imageNamed(rows[i].image));
    }

    const auto& header = table().tableHeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame().height(), 50);
    const auto& home = menu->homeButton();
    EXPECT_EQ(home->frame(), (Rect{15, 5, 140, 40}));
    ASSERT_EQ(home->subviewCount() > 0, true);
    // The label is searched for by its text, leading space included, because the button may hold
    // other subviews. It stays null when nothing matches, which the assertion below catches before
    // the label is used.
    std::shared_ptr<Label> label;
    for (const auto& view : home->subviews())
        if (auto l = std::dynamic_pointer_cast<Label>(view); l && l->text() == " 首页")
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame(), (Rect{20, 10, 60, 19}));
    EXPECT_EQ(label->font().pointSize(), 19);
}

TEST_F(SideMenuTest, RowsShowTheFeatureTablesTitlesAndMenuImages) {
    core::FeatureTable features = core::FeatureTable::standard();
    // The sizes are compared first, so that a menu of another length stops the test before the
    // loop indexes past its end.
    ASSERT_EQ(menu->titles().size(), core::FeatureTable::kMenuCount);
    for (std::size_t i = 0; i < core::FeatureTable::kMenuCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->titles()[i], features.entry(i).title);
        EXPECT_EQ(menu->images()[i], features.entry(i).menuImage);
        EXPECT_FALSE(features.entry(i).menuImage.empty());
    }
    // Features after the menu's share of the table must have no menu image; an entry moved across
    // that border fails one of the two loops.
    for (std::size_t i = core::FeatureTable::kMenuCount; i < features.count(); ++i)
        EXPECT_TRUE(features.entry(i).menuImage.empty()) << i;
}

TEST_F(SideMenuTest, RowPostsPopToRootThenPopToFirstWithTheFeatureNumber) {
    // showRootView is watched as well, so the exact list of names below also proves that a row
    // does not post it.
    RecordingObserver observer({"popToRoot", "popToFirst", "showRootView"});
    testing_support::ConsoleRecorder console;
    tapAt(centreOf(*cell(3)));
    EXPECT_EQ(observer.names(), (std::vector<std::string>{"popToRoot", "popToFirst"}));
    auto popToFirst = observer.last("popToFirst");
    ASSERT_TRUE(popToFirst.has_value());
    // The number counts from one and travels as text: row 3 sends "4", while the console line
    // shows the plain row index 3.
    EXPECT_EQ(popToFirst->userInfo["pageInfo"], Value("4"));
    EXPECT_EQ(popToFirst->sender, menu.get());
    EXPECT_TRUE(observer.last("popToRoot")->userInfo.empty());
    EXPECT_TRUE(console.contains("------>3"));
    // The row must not stay selected after the tap.
    EXPECT_FALSE(table().indexPathForSelectedRow().has_value());
}

TEST_F(SideMenuTest, HomeHeaderPostsShowRootView) {
    RecordingObserver observer({"popToRoot", "popToFirst", "showRootView"});
    tapAt(centreOf(*menu->homeButton()));
    EXPECT_EQ(observer.names(), (std::vector<std::string>{"showRootView"}));
}

TEST_F(SideMenuTest, RowsPastTheTableOrBeforeItPostNothing) {
    RecordingObserver observer({"popToRoot", "popToFirst"});
    // The method is called directly because the table has only nine rows, so no tap could deliver
    // these indexes.
    menu->didSelectRow(-1);
    menu->didSelectRow(12);
    EXPECT_EQ(observer.count(), 0u);
    // Row 11 is beyond the nine visible rows but still posts, with number "12". The upper limit is
    // therefore twelve features, not the length of the menu.
    menu->didSelectRow(11);
    EXPECT_EQ(observer.last("popToFirst")->userInfo["pageInfo"], Value("12"));
}

}  // namespace
