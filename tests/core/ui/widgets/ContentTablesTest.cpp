// The album grid, the plain text list and the article body in a window under the virtual
// clock: their row counts and heights, what a row holds, and what a tap tells the delegate.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/shell/firstViewController.h"
#include "core/ui/widgets/QKcommonTableView.h"
#include "core/ui/widgets/albumTbView.h"
#include "core/ui/widgets/newsDisplayTbView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/ConsoleRecorder.h"

using platform::Dictionary;
using platform::IndexPath;
using platform::List;
using platform::Rect;
using platform::Value;

namespace {

// Keeps the ids in the order they were reported, so a test can check both how many taps were
// passed on and which album each one meant.
class RecordingAlbumDelegate final : public core::AlbumTbSelectRowDelegate {
  public:
    void albumTbSelectSpecificRow(const Value& albumId) override { ids.push_back(albumId); }
    std::vector<Value> ids;
};

class RecordingListDelegate final : public core::tableSelectRowDelegate {
  public:
    void tbDidSelectSpecificRow(int row) override { rows.push_back(row); }
    std::vector<int> rows;
};

// Every album differs in all its fields, so a wrong index shows up in any of them. Album 2 has id
// 902, title "相册2" and count "5张".
List albums(int count) {
    List items;
    for (int i = 0; i < count; ++i)
        items.push_back(Dictionary{{"id", Value(std::int64_t{900 + i})},
                                   {"title", Value("相册" + std::to_string(i))},
                                   {"num", Value(std::to_string(i + 3) + "张")}});
    return items;
}

List texts(std::initializer_list<const char*> items) {
    List list;
    for (const char* item : items)
        list.push_back(Value(item));
    return list;
}

// Looks at direct children only and keeps their order, which the tests rely on when they index the
// result. Views of other types are skipped, and views of a derived type are included.
template <class View>
std::vector<std::shared_ptr<View>> subviewsOf(const platform::View& parent) {
    std::vector<std::shared_ptr<View>> found;
    for (const auto& view : parent.subviews())
        if (auto typed = std::dynamic_pointer_cast<View>(view))
            found.push_back(typed);
    return found;
}

}  // namespace

class ContentTablesTest : public screentest::ScreenTest {
  protected:
    // The base class is set up first and torn down last, so the root controller is released while
    // the base fixture's state still exists.
    void SetUp() override {
        ScreenTest::SetUp();
        root_ = std::make_shared<platform::ViewController>();
        showInWindow(root_);
    }
    void TearDown() override {
        root_.reset();
        ScreenTest::TearDown();
    }
    // The table must be in the window before it is laid out; the tests look up cells and tap on
    // them right after this.
    void show(const std::shared_ptr<platform::TableView>& table) {
        root_->view()->addSubview(table);
        advance(0);
        table->layoutIfNeeded();
    }
    // The row's middle is taken from the table's own geometry and converted to screen coordinates,
    // so the tap goes through normal touch handling. The settle afterwards lets the selection be
    // delivered before the test reads the delegate.
    void tapRow(platform::TableView& table, int row) {
        Rect r = table.rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        tapAt(onScreen(table, {r.midX(), r.midY()}));
        settle(0.5);
    }

    std::shared_ptr<platform::ViewController> root_;
};

TEST_F(ContentTablesTest, AlbumGridShowsPairsAndTellsTheTappedAlbumsId) {
    auto grid = core::albumTbView::initwithFrame({0, 0, 320, 460}, albums(5), 3);
    auto delegate = std::make_shared<RecordingAlbumDelegate>();
    grid->setAlbumtbSDelegate(delegate);
    show(grid);
    EXPECT_EQ(grid->backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(grid->separatorStyle(), platform::TableViewCellSeparatorStyle::None);
    EXPECT_EQ(grid->heightCell(), 140);
    // Five albums: two rows; the fifth is not shown.
    ASSERT_EQ(grid->numberOfRowsInSection(0), 2);
    // Rows are 140 points high, so the second one starts at y 140.
    EXPECT_EQ(grid->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), Rect(0, 140, 320, 140));

    auto cell = grid->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "SimpleTableIdentifier");
    auto backing = subviewsOf<platform::ImageView>(*cell->contentView());
    ASSERT_EQ(backing.size(), 1u);
    EXPECT_EQ(backing[0]->frame(), Rect(10, 5, 300, 130));
    auto covers = subviewsOf<platform::Button>(*backing[0]);
    auto labels = subviewsOf<platform::Label>(*backing[0]);
    ASSERT_EQ(covers.size(), 2u);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(covers[0]->frame(), Rect(3, 3, 140, 105));
    EXPECT_EQ(covers[1]->frame(), Rect(156, 3, 140, 105));
    // A cover's tag is 10000 plus the album's index. Row 1 holds the albums 2 and 3, hence 10002
    // and 10003.
    EXPECT_EQ(covers[0]->tag(), 10002);
    EXPECT_EQ(covers[1]->tag(), 10003);
    // Each album adds its title and then its count, so labels 0 and 1 belong to album 2 and label
    // 3 is the count of album 3. The counts are the index plus 3, giving 5 and 6.
    EXPECT_EQ(labels[0]->text(), "相册2");
    EXPECT_EQ(labels[0]->frame(), Rect(10, 112, 90, 11));
    EXPECT_EQ(labels[1]->text(), "5张");
    EXPECT_EQ(labels[1]->frame(), Rect(100, 112, 50, 11));
    EXPECT_EQ(labels[3]->text(), "6张");

    tapAt(centreOf(*covers[1]));
    settle(0.5);
    ASSERT_EQ(delegate->ids.size(), 1u);
    // The right cover's tag 10003 leads to index 3, whose id is 900 + 3.
    EXPECT_EQ(delegate->ids[0].longLongValue(), 903);

    // A cover whose tag lies outside the albums tells nobody; nor does a grid without delegate.
    covers[1]->setTag(10000 + 5);
    // Tag 10005 means index 5, one past the last of the five albums, and 9999 below means index
    // -1. The handler is called directly so that each changed tag is tried at both ends of the
    // range.
    grid->touchBtn(*covers[1]);
    covers[1]->setTag(9999);
    grid->touchBtn(*covers[1]);
    EXPECT_EQ(delegate->ids.size(), 1u);
    // The test gives up its own reference, and with it the list of ids. The press that follows has
    // no result to compare; it only has to complete with no delegate left.
    delegate.reset();
    covers[0]->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
}

TEST_F(ContentTablesTest, PlainListRowsAreSeventyPointsAndTellTheirIndex) {
    auto list = core::QKcommonTableView::initwithFrame({0, 0, 320, 460}, texts({"一", "二", "三"}));
    auto delegate = std::make_shared<RecordingListDelegate>();
    list->setTbSDelegate(delegate);
    show(list);
    ASSERT_EQ(list->numberOfRowsInSection(0), 3);
    // With 70 points for each row, the third begins at 2 × 70 = 140.
    EXPECT_EQ(list->rectForRowAtIndexPath(IndexPath::forRow(2, 0)), Rect(0, 140, 320, 70));
    auto cell = list->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->accessoryType(), platform::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(cell->selectionStyle(), platform::TableViewCellSelectionStyle::None);
    auto backing = subviewsOf<platform::ImageView>(*cell->contentView());
    ASSERT_EQ(backing.size(), 1u);
    EXPECT_EQ(backing[0]->frame(), Rect(10, 3, 300, 66));
    auto label = subviewsOf<platform::Label>(*backing[0]);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]->text(), "二");
    EXPECT_EQ(label[0]->frame(), Rect(10, 20, 280, 20));
    EXPECT_EQ(label[0]->font().pointSize(), 18);
    // A row asked beyond the texts shows the first.
    auto beyond = list->tableViewCellForRowAtIndexPath(*list, IndexPath::forRow(7, 0));
    // The text is reached through the first image view of the content and the first label inside
    // it. Taking the front of an empty list is undefined, so this relies on the row structure
    // asserted above.
    EXPECT_EQ(subviewsOf<platform::Label>(
                  *subviewsOf<platform::ImageView>(*beyond->contentView()).front())
                  .front()
                  ->text(),
              "一");

    tapRow(*list, 2);
    tapRow(*list, 0);
    // The taps were made out of order, so the list proves that each one reports its own row and
    // that none is reported twice.
    EXPECT_EQ(delegate->rows, (std::vector<int>{2, 0}));
    // Index 3 is one past the last of three texts. Asking for a cell there falls back to the first
    // text, but selecting it must tell the delegate nothing.
    list->tableViewDidSelectRowAtIndexPath(*list, IndexPath::forRow(3, 0));
    EXPECT_EQ(delegate->rows.size(), 2u);
}

TEST_F(ContentTablesTest, ArticleBodyRowsAreAsHighAsTheirContent) {
    // The 400 characters contain no spaces, so the wrapping has to break inside the word.
    const std::string longText(400, 'x');
    // The recorder must exist before the table is built and shown, because the paragraph's height
    // is written to the console along the way.
    testing_support::ConsoleRecorder console;
    auto body = core::newsDisplayTbView::initwithFrame(
        {0, 0, 320, 460}, List{Value("一段"), Value(longText), Value("acquiescent_pic.png")});
    show(body);
    ASSERT_EQ(body->numberOfRowsInSection(0), 3);
    EXPECT_EQ(body->separatorStyle(), platform::TableViewCellSeparatorStyle::None);
    double heights[3];
    for (int row = 0; row < 3; ++row)
        heights[row] = body->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height();
    auto shortCell = body->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(shortCell);
    auto paragraph = subviewsOf<platform::Label>(*shortCell->contentView());
    ASSERT_EQ(paragraph.size(), 1u);
    // Zero lines means no limit, which lets a paragraph grow to as many lines as its text needs.
    EXPECT_EQ(paragraph[0]->numberOfLines(), 0);
    EXPECT_EQ(paragraph[0]->frame().origin, platform::Point(8, 11));
    // A text row is its label's height plus 15 points, so the row has to be measured with the same
    // width and font as the label.
    EXPECT_EQ(heights[0], paragraph[0]->frame().height() + 15);
    EXPECT_GT(heights[1], 3 * heights[0]);  // the long text wraps to many lines
    // The picture's height is scaled from its width of 290 to the table's width of 320, then 15 is
    // added and 38 taken off: 198.62 + 15 - 38 is about 175.62.
    EXPECT_DOUBLE_EQ(heights[2], 180.0 * 320 / 290 + 15 - 38);
    EXPECT_TRUE(console.contains(std::to_string(paragraph[0]->frame().height())));

    auto pictureCell = body->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    auto picture = subviewsOf<platform::ImageView>(*pictureCell->contentView());
    ASSERT_EQ(picture.size(), 1u);
    // The picture itself is not scaled with the row. It stays 290 by 180 and is centred, with 15
    // points on each side of the 320.
    EXPECT_EQ(picture[0]->frame(), Rect(15, 0, 290, 180));
    EXPECT_TRUE(picture[0]->image());
}

TEST_F(ContentTablesTest, ArticleBodyOfOneItemIsOnlyThePicture) {
    auto body = core::newsDisplayTbView::initwithFrame({0, 0, 290, 460},
                                                       List{Value("acquiescent_pic.png")});
    show(body);
    ASSERT_EQ(body->numberOfRowsInSection(0), 1);
    // This table is 290 wide, the same as the picture, so the scale is 1 and the row is 180 + 15 -
    // 38 = 157 points high.
    EXPECT_DOUBLE_EQ(body->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 180 + 15 - 38);
    auto cell = body->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    // A lone item is taken as the picture, so no paragraph label may be made for it.
    EXPECT_TRUE(subviewsOf<platform::Label>(*cell->contentView()).empty());
    EXPECT_EQ(subviewsOf<platform::ImageView>(*cell->contentView()).size(), 1u);
}

TEST_F(ContentTablesTest, TheSpareFirstScreenIsWhite) {
    auto spare = std::make_shared<core::firstViewController>();
    // The screen is never put in a window; asking for its view is enough to load it and set its
    // colour.
    EXPECT_EQ(spare->view()->backgroundColor(), platform::Color::whiteColor());
}
