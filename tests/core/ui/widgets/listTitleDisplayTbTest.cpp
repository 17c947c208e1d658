// The title list in a window under the virtual clock, tapped with a finger.

#include "core/ui/widgets/listTitleDisplayTb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/ScreenTestSupport.h"

using core::listTitleDisplayTb;
using platform::Dictionary;
using platform::IndexPath;
using platform::List;

namespace {

// Checks a table that shows one title per item and reports the tapped row to a delegate. Each test
// calls show with its items, which builds the table, connects the delegate, puts the table in the
// window and lays it out, so that cells exist to look at. After that, tapRow sends a finger tap
// through the window and titleLabel digs the label out of a cell. Both rely on show having run
// first.
class RecordingRowDelegate final : public core::ListTitleTbSelectRowDelegate {
  public:
    void ListTitleTbSelectSpecificRow(int row) override { rows.push_back(row); }
    std::vector<int> rows;
};

// Builds items in the shape the table reads: one dictionary per title, with the text under
// "title".
List titled(const std::vector<std::string>& titles) {
    List items;
    for (const auto& title : titles)
        items.push_back(Dictionary{{"title", title}});
    return items;
}

}  // namespace

class listTitleDisplayTbTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root_ = std::make_shared<platform::ViewController>();
        showInWindow(root_);
    }
    void TearDown() override {
        table_.reset();
        root_.reset();
        ScreenTest::TearDown();
    }

    void show(List items) {
        table_ = listTitleDisplayTb::initwithFrame({0, 0, 320, 400}, std::move(items));
        table_->setLtTtbSDelegate(delegate_);
        root_->view()->addSubview(table_);
        advance(0);
        // Forces the layout now, because the tests ask for cells right after show and a row
        // without a cell has no label to find.
        table_->layoutIfNeeded();
    }
    void tapRow(int row) {
        // Rows are stacked in the table's own coordinates, so the centre is converted to the
        // screen before the tap: row 1 has its centre at (160, 82.5) in the table. The row has to
        // be on display to be hit.
        platform::Rect r = table_->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        tapAt(onScreen(*table_, {r.midX(), r.midY()}));
        settle(0.5);
    }
    // Expects the content view to hold one backing view and that to hold one label. Another shape
    // gives null, so a cell with a second label left in it is noticed too.
    std::shared_ptr<platform::Label> titleLabel(int row) {
        auto cell = table_->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        if (!cell || cell->contentView()->subviewCount() != 1)
            return nullptr;
        auto back = cell->contentView()->subviews().front();
        if (back->subviewCount() != 1)
            return nullptr;
        return std::dynamic_pointer_cast<platform::Label>(back->subviews().front());
    }

    std::shared_ptr<platform::ViewController> root_;
    std::shared_ptr<listTitleDisplayTb> table_;
    std::shared_ptr<RecordingRowDelegate> delegate_ = std::make_shared<RecordingRowDelegate>();
};

TEST_F(listTitleDisplayTbTest, OneFiftyFivePointRowPerItemWithItsTitle) {
    show(titled({"办事指南", "表格下载"}));
    EXPECT_EQ(table_->frame(), platform::Rect(0, 0, 320, 400));
    EXPECT_EQ(table_->style(), platform::TableViewStyle::Plain);
    EXPECT_EQ(table_->backgroundColor(), platform::Color::whiteColor());
    EXPECT_FALSE(table_->backgroundView());
    EXPECT_EQ(table_->numberOfRowsInSection(0), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table_->rectForRowAtIndexPath(IndexPath::forRow(row, 0)),
                  platform::Rect(0, 55.0 * row, 320, 55));
        auto cell = table_->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "SimpleTableIdentifier");
        EXPECT_EQ(cell->accessoryType(), platform::TableViewCellAccessoryType::DisclosureIndicator);
        EXPECT_EQ(cell->selectionStyle(), platform::TableViewCellSelectionStyle::None);
        auto back = cell->contentView()->subviews().front();
        EXPECT_EQ(back->frame(), platform::Rect(10, 3, 300, 66));
        auto label = titleLabel(row);
        ASSERT_TRUE(label);
        // The label is centred in the row: the backing's 3, the label's 15.5 and half its height
        // of 18 add up to 27.5, half of 55. Its width is the backing's 300 less 10 on each side.
        EXPECT_EQ(label->frame(), platform::Rect(10, 15.5, 280, 18));
        EXPECT_EQ(label->font().pointSize(), 17);
        EXPECT_EQ(label->backgroundColor(), platform::Color::clear());
    }
    EXPECT_EQ(titleLabel(0)->text(), "办事指南");
    EXPECT_EQ(titleLabel(1)->text(), "表格下载");
    EXPECT_EQ(table_->arr_TbContent()[1]["title"].text(), "表格下载");
}

// Neither a long title nor one with line breaks makes its row grow: the label keeps a single line,
// and three rows give a content height of 3 * 55 = 165.
TEST_F(listTitleDisplayTbTest, TitlesOfOneAndThreeLinesKeepTheSameRowAndLabel) {
    const std::string oneLine = "高新区企业服务指南";
    const std::string threeLines =
        "关于开展二〇二六年度高新技术企业认定申报工作的通知，请各有关单位认真组织申报材料，"
        "并按时报送区科技创新局审核";
    show(titled({oneLine, threeLines, "第一行\n第二行\n第三行"}));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table_->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height(), 55);
        auto label = titleLabel(row);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame(), platform::Rect(10, 15.5, 280, 18));
        EXPECT_EQ(label->numberOfLines(), 1);
    }
    EXPECT_EQ(titleLabel(1)->text(), threeLines);
    EXPECT_EQ(table_->contentSize().height, 165);
}

TEST_F(listTitleDisplayTbTest, TappingARowTellsItsIndexAndLeavesNoHighlight) {
    show(titled({"一", "二", "三"}));
    tapRow(1);
    tapRow(0);
    // Row 1 is tapped a second time to show that a row reports every tap, not just its first.
    tapRow(1);
    EXPECT_EQ(delegate_->rows, (std::vector<int>{1, 0, 1}));
    auto cell = table_->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_EQ(cell->selectionStyle(), platform::TableViewCellSelectionStyle::None);
}

TEST_F(listTitleDisplayTbTest, EmptyListHasNoRowsAndTellsNothing) {
    show({});
    EXPECT_EQ(table_->numberOfRowsInSection(0), 0);
    // This point lies where the first row would be, between 0 and 55, so the tap does land on the
    // table.
    tapAt(onScreen(*table_, {160, 30}));
    settle(0.5);
    EXPECT_TRUE(delegate_->rows.empty());
}

// Three kinds of bad item follow a good one: a dictionary without the key, a value that is no
// dictionary, and a title that is a number. Each keeps its row, so row numbers still match item
// indexes, and 42 is not turned into text.
TEST_F(listTitleDisplayTbTest, ItemsWithoutATitleShowEmptyRows) {
    List items = titled({"有标题"});
    items.push_back(Dictionary{{"name", "没有标题"}});
    items.push_back(platform::Value("不是字典"));
    items.push_back(Dictionary{{"title", 42}});
    show(items);
    ASSERT_EQ(table_->numberOfRowsInSection(0), 4);
    EXPECT_EQ(titleLabel(0)->text(), "有标题");
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(titleLabel(row)->text(), "") << row;
    // Row 2 is the item that is no dictionary; it reports its index like the others.
    tapRow(2);
    EXPECT_EQ(delegate_->rows, std::vector<int>{2});
}

TEST_F(listTitleDisplayTbTest, TapWithoutADelegateDoesNothing) {
    show(titled({"一"}));
    delegate_.reset();
    tapRow(0);
    SUCCEED();
}

TEST_F(listTitleDisplayTbTest, NewItemsShowAfterReload) {
    show(titled({"一"}));
    table_->setArr_TbContent(titled({"甲", "乙"}));
    table_->reloadData();
    // The label of the new second row can be read once the reloaded table has been laid out again.
    table_->layoutIfNeeded();
    EXPECT_EQ(table_->numberOfRowsInSection(0), 2);
    EXPECT_EQ(titleLabel(1)->text(), "乙");
}
