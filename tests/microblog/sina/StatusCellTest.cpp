// The post row and the comment row: where the pictures and the repost box go for each kind of
// post, what a picture entry of nothing or of the null marker does, the taps that reach the
// delegate and those that do not, the buttons' notifications, and reuse through the base cell.

#include <gtest/gtest.h>

#include "microblog/sina/Status.h"
#include "microblog/sina/StatusCell.h"
#include "microblog/sina/StatusRowPictures.h"
#include "microblog/sina/WRVCommentCell.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/RecordingObserver.h"

namespace {

using namespace platform;
using microblog::Status;
using microblog::StatusCell;

std::shared_ptr<Status> post(const std::string& json) {
    auto parsed = parseJson(json);
    return Status::statusWithJsonDictionary(parsed.value);
}

// A 4 by 4 picture drawn and encoded in memory, so the rows get real PNG bytes without a file or a
// request.
Value pictureData() {
    ImageContext context({4, 4});
    return Value(*context.image()->pngRepresentation());
}

// What a post list gives a row for its picture entry (StatusRowPictures): the bytes decoded and
// named by the shown picture's address, the null marker as "keep", no entry as no picture.
microblog::RowPicture rowPicture(const std::shared_ptr<Status>& status, const Value* entry) {
    // Null is tested first because it is not bytes either: the next check would turn "keep the
    // picture" into "no picture".
    if (entry && entry->isNull())
        return {nullptr, true};
    if (!entry || !entry->isBytes())
        return {};
    // Bytes that do not decode give a null image with the keep flag off, which the cell treats
    // like no entry.
    ImagePtr image = Image::imageWithData(entry->bytes());
    return {image ? image->withSourceName(microblog::StatusRowPictures::shownPicture(*status))
                  : nullptr,
            false};
}

// Counts the taps and holds on to the last picture, so a test can check both that a tap arrived
// and which image came with it.
struct Tapped final : microblog::StatusCellDelegate {
    int taps = 0;
    ImagePtr image;
    void cellImageDidTaped(StatusCell&, const ImagePtr& shown) override {
        ++taps;
        image = shown;
    }
};

// A bare JSON member without commas or braces, so each post splices it in with its own. It is a
// plain char pointer, which is why the text before it is wrapped in std::string for the `+`.
constexpr const char* kAuthor = R"("user": {"id": 1, "screen_name": "云溪高新区发布"})";

// With a repost the post's own "own.jpg" is neither shown nor used: the one picture entry of the
// row belongs to the repost, and its image is named after "repost.jpg".
TEST(StatusCellTest, ARepostWithAPictureShowsItsBoxAndHidesThePostsPicture) {
    auto cell = StatusCell::fromLayout();
    auto status = post(std::string(R"({"id": 9007199254740993, "text": "转发一下", )") + kAuthor +
                       R"(, "thumbnail_pic": "http://p/own.jpg", "retweeted_status": {"id": 2,
                        "text": "原文", "user": {"id": 3, "screen_name": "星河软件"},
                        "thumbnail_pic": "http://p/repost.jpg"}})");
    Value data = pictureData();
    cell->setupCell(status, nullptr, rowPicture(status, &data));

    EXPECT_FALSE(cell->retwitterMainV()->isHidden());
    EXPECT_TRUE(cell->contentImage()->isHidden());
    EXPECT_FALSE(cell->retwitterContentImage()->isHidden());
    EXPECT_EQ(cell->retwitterContentTF()->text(), "星河软件:原文");
    const Rect repostText = cell->retwitterContentTF()->frame();
    EXPECT_EQ(repostText.origin, (Point{10, 0}));
    // The repost's text starts at y 0 of the box, so its height is also where the picture begins.
    EXPECT_DOUBLE_EQ(cell->retwitterContentImage()->frame().origin.y, repostText.size.height);
    EXPECT_DOUBLE_EQ(cell->retwitterContentImage()->frame().size.height, 80);
    // 95 is the picture's 80 plus the 15 that a box without a picture adds to its text, as the
    // next test checks.
    EXPECT_DOUBLE_EQ(cell->retwitterMainV()->frame().size.height, repostText.size.height + 95);
    const Rect text = cell->contentTF()->frame();
    EXPECT_DOUBLE_EQ(cell->retwitterMainV()->frame().origin.y, text.maxY());
    // The picture is the repost's, named by its address so dumps show it.
    ASSERT_TRUE(cell->retwitterContentImage()->image());
    EXPECT_EQ(cell->retwitterContentImage()->image()->sourceName(), "http://p/repost.jpg");
    EXPECT_EQ(cell->userNameLB()->text(), "云溪高新区发布");
    EXPECT_EQ(cell->commentButton()->titleForState(ControlState::Normal), "评论");
    EXPECT_EQ(cell->shareButton()->titleForState(ControlState::Normal), "转发");
}

TEST(StatusCellTest, PicturesAndBoxesByKindOfPost) {
    struct Case {
        const char* name;
        std::string json;
        bool box, ownPicture, repostPicture;
    };
    // The empty address and the null repost check that a key merely being there shows nothing.
    const Case cases[] = {
        {"repost without picture",
         std::string(R"({"id": 1, "text": "a", )") + kAuthor +
             R"(, "retweeted_status": {"id": 2, "text": "b"}})",
         true, false, false},
        {"own picture",
         std::string(R"({"id": 1, "text": "a", "thumbnail_pic": "http://p/x.jpg", )") + kAuthor +
             "}",
         false, true, false},
        {"empty picture text",
         std::string(R"({"id": 1, "text": "a", "thumbnail_pic": "", )") + kAuthor + "}", false,
         false, false},
        {"null repost",
         std::string(R"({"id": 1, "text": "a", "retweeted_status": null, )") + kAuthor + "}", false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cell for each case, so nothing shown by an earlier post can carry over; reuse has
        // its own test below.
        auto cell = StatusCell::fromLayout();
        cell->setupCell(post(c.json), nullptr, microblog::RowPicture{});
        EXPECT_EQ(!cell->retwitterMainV()->isHidden(), c.box);
        EXPECT_EQ(!cell->contentImage()->isHidden(), c.ownPicture);
        // The repost's picture counts only while its box is shown, so its own hidden flag is not
        // looked at in the other cases.
        EXPECT_EQ(c.box && !cell->retwitterContentImage()->isHidden(), c.repostPicture);
        const Rect text = cell->contentTF()->frame();
        if (c.box) {
            EXPECT_DOUBLE_EQ(cell->retwitterMainV()->frame().size.height,
                             cell->retwitterContentTF()->frame().size.height + 15);
        }
        // The picture overlaps the end of the text by 5 points. The box is moved to 80 below the
        // text even though it is hidden here, so its frame follows the picture whether or not
        // there is a repost.
        if (c.ownPicture) {
            EXPECT_DOUBLE_EQ(cell->contentImage()->frame().origin.y, text.maxY() - 5);
            EXPECT_DOUBLE_EQ(cell->retwitterMainV()->frame().origin.y, text.maxY() + 80);
        }
    }
}

// One cell is set up three times on purpose, since the difference only shows against an earlier
// picture: the null marker leaves the image in place, and an empty RowPicture, whose keep flag is
// off, removes it.
TEST(StatusCellTest, TheNullMarkerKeepsAnEarlierPictureAndNoEntryEmptiesIt) {
    auto cell = StatusCell::fromLayout();
    auto status =
        post(std::string(R"({"id": 1, "text": "a", "thumbnail_pic": "http://p/x.jpg", )") +
             kAuthor + "}");
    Value data = pictureData();
    cell->setupCell(status, nullptr, rowPicture(status, &data));
    ASSERT_TRUE(cell->contentImage()->image());
    Value null = Value::null();
    cell->setupCell(status, nullptr, rowPicture(status, &null));
    EXPECT_TRUE(cell->contentImage()->image());
    cell->setupCell(status, nullptr, microblog::RowPicture{});
    EXPECT_FALSE(cell->contentImage()->image());
}

TEST(StatusCellTest, OnlyThePictureViewsReachTheDelegateAndTheButtonsPostThePost) {
    auto cell = StatusCell::fromLayout();
    auto status =
        post(std::string(R"({"id": 7, "text": "a", "thumbnail_pic": "http://p/x.jpg", )") +
             kAuthor + "}");
    Value data = pictureData();
    cell->setupCell(status, nullptr, rowPicture(status, &data));
    auto delegate = std::make_shared<Tapped>();
    cell->setDelegate(delegate);

    // Attaching the recognizer tells the cell which view was tapped, and the handler is then
    // called directly. The recognizer lives on the stack, so it is wrapped with a deleter that
    // does nothing and has to be taken off the view before the lambda returns.
    auto tapOn = [&](const std::shared_ptr<View>& view) {
        TapGestureRecognizer tap;
        view->addGestureRecognizer(std::shared_ptr<GestureRecognizer>(&tap, [](auto*) {}));
        cell->tapDetected(tap);
        view->removeGestureRecognizer(&tap);
    };
    tapOn(cell->avatarImage());
    // The avatar is tapped first, while the count is still 0, so a tap wrongly passed on would
    // show at once.
    EXPECT_EQ(delegate->taps, 0);
    tapOn(cell->contentImage());
    EXPECT_EQ(delegate->taps, 1);
    EXPECT_EQ(delegate->image, cell->contentImage()->image());
    // The cell does not keep its delegate alive, so this destroys it and the next tap has to find
    // none.
    delegate.reset();
    tapOn(cell->contentImage());  // a delegate that went is not called

    // Has to exist before the buttons are pressed, as it records only what is posted while it is
    // listening.
    RecordingObserver observer{microblog::kSinaCommentNotice, microblog::kSinaShareNotice};
    cell->commentButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    cell->shareButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    ASSERT_EQ(observer.names(), (std::vector<std::string>{"sinacommentnotice", "sinasharenotice"}));
    // The post travels in the user info under "status" and not as the notification's object. It
    // must be the very record given to setupCell, not an equal copy.
    for (const Notification& n : observer.notifications()) {
        EXPECT_TRUE(n.object.isNil());
        EXPECT_EQ(n.userInfo["status"].objectAs<Status>(), status);
    }
}

TEST(StatusCellTest, TheBaseCellSaysCellNewOnlyWhenItMakesOne) {
    TableView table({0, 0, 320, 480});
    // Created before the first cell, so that the line printed on making it is caught.
    testing_support::ConsoleRecorder console;
    auto first = microblog::DNBaseCell::cellForTableViewFromNib<StatusCell>(table);
    EXPECT_EQ(first->reuseIdentifier(), "StatusCell");
    // Compared before the second cell is made, so exactly one line is expected.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"cell new"}));
    // A style's number picks its reuse identifier: 3 is the subtitle style and 1, used below, is
    // Value1. A number without a style gives an empty text.
    EXPECT_EQ(microblog::DNBaseCell::identifierForStyle(3), "UITableViewCellStyleSubtitle");
    EXPECT_EQ(microblog::DNBaseCell::identifierForStyle(7), "");
    auto plain = microblog::DNBaseCell::cellForTableView<microblog::DNBaseCell>(table, 1);
    EXPECT_EQ(plain->reuseIdentifier(), "UITableViewCellStyleValue1");
}

// The first press comes before a delegate is set and must simply do nothing. After that the cell
// hands back the index path it was given, so row 4 of section 0 is recorded once as 4.
TEST(StatusCellTest, TheReplyButtonTellsOnlyADelegateThatIsThere) {
    struct Replies final : microblog::WRVCommentCellDelegate {
        std::vector<int> rows;
        void commentCellDidSelect(microblog::WRVCommentCell&, const IndexPath& path) override {
            rows.push_back(path.row);
        }
    };
    auto cell = microblog::WRVCommentCell::fromLayout();
    cell->replyBtn()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    auto replies = std::make_shared<Replies>();
    cell->setDelegate(replies);
    // The cell does not work out its own position; whoever fills the row has to set the path, or
    // the delegate could not tell which comment was meant.
    cell->setCellIndexPath(IndexPath::forRow(4, 0));
    cell->replyBtn()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(replies->rows, (std::vector<int>{4}));
}

}  // namespace
