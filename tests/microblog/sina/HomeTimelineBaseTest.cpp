// The two home-timeline table bases: scroll events split between the pull-down header and the
// pull-up footer at a content offset of 200, the row-index rules of the pictures that arrive,
// the row heights, the failure handler against the stand-in, the row tap through the detail
// opener, the busy sign of each twin, and a screen that has gone never being called back.

#include <cmath>

#include <gtest/gtest.h>

#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/StatusCell.h"
#include "microblog/sina/StatusViewContrillerBase.h"
#include "microblog/sina/WRVDetailStatusVC.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WRVStatusBaseVC.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/widgets/ActivityIndicatorBox.h"
#include "tests/microblog/sina/SinaScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"
#include "tools/devserver/GifWriter.h"

namespace {

using namespace platform;
using microblog::HomeTimelineBase;
using microblog::Status;
using microblog::WRVStatusBaseVC;

// The sample screens' base as its subclasses use it.
class SampleTimeline final : public microblog::StatusViewContrillerBase {
  public:
    using HomeTimelineBase::takeTimeline;
};

// Row 0: a post with its own picture by 甲 (avatar a.png); row 1: a repost by 乙 quoting a post
// with a picture.
std::vector<std::shared_ptr<Status>> twoPosts() {
    // Each call builds new records, so a test can change its posts without touching another's. The
    // repost has a picture of its own, mine.jpg, beside the quoted post's; its row shows only the
    // quoted one, which the picture rules below depend on.
    return {SinaScreenTest::record(
                R"({"id": 1, "text": "有图", "thumbnail_pic": "http://p.invalid/own.jpg",
                "original_pic": "http://p.invalid/own-big.jpg",
                "user": {"id": 1, "screen_name": "甲", "profile_image_url": "http://p.invalid/a.png"}})"),
            SinaScreenTest::record(
                R"({"id": 2, "text": "转发", "thumbnail_pic": "http://p.invalid/mine.jpg",
                "user": {"id": 2, "screen_name": "乙", "profile_image_url": "http://p.invalid/b.png"},
                "retweeted_status": {"id": 3, "text": "原文",
                    "thumbnail_pic": "http://p.invalid/quoted.jpg",
                    "original_pic": "http://p.invalid/quoted-big.jpg",
                    "user": {"id": 3, "screen_name": "丙"}}})")};
}

class TimelineBaseTest : public SinaScreenTest {
  protected:
    // The busy box and the status bar notice are shared by the whole process. If they stayed up,
    // the next test would find a sign it never raised. They are taken down before the fixture's
    // own teardown.
    void TearDown() override {
        ActivityIndicatorBox::hide();
        microblog::WRVStatusBarAlertWindow::getInstance().hide();
        SinaScreenTest::TearDown();
    }
    std::shared_ptr<WRVStatusBaseVC> loaded() {
        auto screen = std::make_shared<WRVStatusBaseVC>();
        // Asking for the view builds the table and the refresh header without pushing the screen,
        // so tests can call its handlers with no navigation involved.
        screen->view();
        return screen;
    }
    Bytes png() const {
        ImageContext context({4, 4});
        return *context.image()->pngRepresentation();
    }
    // Posts a picture as the cache would, to whichever screens are listening at that moment. The
    // bytes are encoded afresh each time, so two deliveries of one address share no data.
    void deliver(const std::string& url, const Value& index) {
        core::KVNetDataCacheManager::getInstance()->sendNotificationWithKey(url, Value(png()),
                                                                            index);
    }
    // A failure that carries nothing but its request type, which is what a screen goes by to tell
    // its own failures from others.
    static void fail(microblog::SinaRequestType type) {
        Dictionary request;
        request.set("requestType", static_cast<int>(type));
        NotificationCenter::defaultCenter().post(microblog::kMMSinaRequestFailed, Value(), request);
    }
    // Counts what has reached the server, so a request just started may not show yet and tests
    // have to wait before they compare.
    std::size_t homeLineRequests() {
        return requestLog().entriesForPath("/2/statuses/home_timeline.json").size();
    }
};

TEST_F(TimelineBaseTest, ScrollsBelowTwoHundredGoToTheHeaderTheOthersToTheFooter) {
    signIn();
    auto screen = loaded();
    EXPECT_EQ(screen->title(), "主页");
    ASSERT_TRUE(screen->refreshHeaderView());
    EXPECT_EQ(screen->refreshHeaderView()->superview(), screen->tableView());
    // 150 points of content below the frame: at 199 or 200 the footer would be uncovered.
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    scroll->setContentSize({320, 550});
    // Plays one complete drag in the order a table reports it. The offset is set first because the
    // handlers read it from the scroll view; the final false means the view does not coast on
    // after the finger lifts.
    auto drag = [&](double y) {
        scroll->setContentOffset({0, y});
        screen->scrollViewWillBeginDragging(*scroll);
        screen->scrollViewDidScroll(*scroll);
        screen->scrollViewDidEndDragging(*scroll, false);
    };
    // With the 150 points of content below the frame, 199 uncovers 49 points under the end. The
    // footer would have reason to react, but an offset below 200 goes to the header, so its label
    // stays empty.
    drag(199);
    EXPECT_EQ(screen->refreshLabel()->text(), "");
    EXPECT_FALSE(screen->isLoading());
    // Lets a wrongly started request arrive, so the zero below means that none was sent.
    settle(0.2);
    EXPECT_EQ(homeLineRequests(), 0u);

    drag(200);
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(screen->refreshLabel()->text(), screen->textLoading());
    // The two parts keep separate flags: isLoading belongs to the footer, isReloading to the
    // header. At 200 only the first may be set.
    EXPECT_FALSE(screen->isReloading());
    ASSERT_TRUE(waitUntil([&] { return homeLineRequests() == 1; }));

    // A drag ending past the header's threshold refreshes through the header.
    drag(-70);
    EXPECT_TRUE(screen->isReloading());
    EXPECT_EQ(screen->refreshHeaderView()->state(), microblog::VXKRefreshTableHeaderView::Loading);
    ASSERT_TRUE(waitUntil([&] { return homeLineRequests() == 2; }));
    // Only the token is sent.
    auto sent = requestLog().entriesForPath("/2/statuses/home_timeline.json").back();
    // One query parameter in total means no count or page position goes with the token, even after
    // an earlier load.
    EXPECT_EQ(sent.query.size(), 1u);
}

TEST_F(TimelineBaseTest, ArrivingPicturesAreKeptOnlyForARowThatShowsThem) {
    auto screen = loaded();
    auto posts = twoPosts();
    screen->setStatuesArr(posts);
    testing_support::ConsoleRecorder console;
    // The lines about row indexes (a row shown again also writes others).
    auto indexLines = [&] {
        // Keeps the lines that contain "index", which covers both the nil-index line and the
        // past-the-end line, and leaves out the rest.
        std::vector<std::string> lines;
        for (const std::string& line : console.lines())
            if (line.find("index") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    struct Case {
        const char* name;
        std::string url;
        Value index;
        std::size_t heads, images;  // entries afterwards
        const char* line;           // console line, if any
    };
    // The cases share one screen and run in this order, so each count includes what earlier cases
    // stored. The refusals come first, while both stores are empty; then one avatar and two
    // pictures are added, ending at 1 and 2.
    const Case cases[] = {
        {"no index", "http://p.invalid/a.png", Value(), 0, 0, "indexNumber = nil"},
        {"index -1", "http://p.invalid/a.png", Value(-1), 0, 0, "indexNumber = nil"},
        {"past the end", "http://p.invalid/a.png", Value(2), 0, 0,
         "statues arr error ,index = 2,count = 2"},
        {"another row's avatar", "http://p.invalid/b.png", Value(0), 0, 0, nullptr},
        {"the repost's own picture, not shown", "http://p.invalid/mine.jpg", Value(1), 0, 0,
         nullptr},
        {"row 0's avatar", "http://p.invalid/a.png", Value(0), 1, 0, nullptr},
        {"row 0's picture", "http://p.invalid/own.jpg", Value(0), 1, 1, nullptr},
        {"row 1's quoted picture", "http://p.invalid/quoted.jpg", Value(1), 1, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the delivery, so a case is judged by the lines it adds and not by those
        // left from earlier ones.
        const std::size_t lines = indexLines().size();
        deliver(c.url, c.index);
        EXPECT_EQ(screen->headDictionary().size(), c.heads);
        EXPECT_EQ(screen->imageDictionary().size(), c.images);
        const auto now = indexLines();
        if (c.line) {
            ASSERT_EQ(now.size(), lines + 1);
            EXPECT_EQ(now.back(), c.line);
        } else {
            EXPECT_EQ(now.size(), lines);
        }
    }
    // An accepted avatar is also put on the author's record. Row 1's author has none because b.png
    // was offered only for row 0, where it was refused.
    ASSERT_TRUE(posts[0]->user->avatarImage);
    EXPECT_FALSE(posts[1]->user->avatarImage);

    // The cell shows what arrived; the sample screens' base writes no row lines.
    auto cell = std::dynamic_pointer_cast<microblog::StatusCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, 1}));
    ASSERT_TRUE(cell && cell->retwitterContentImage()->image());
    // The image remembers the address it came from, which proves that the quoted post's picture is
    // shown and not the repost's own.
    EXPECT_EQ(cell->retwitterContentImage()->image()->sourceName(), "http://p.invalid/quoted.jpg");
    auto sample = std::make_shared<SampleTimeline>();
    sample->view();
    sample->setStatuesArr(posts);
    // Both screens are alive and both hear the next delivery. With two posts each, index 2 is past
    // the end for both, but only the first screen writes a line. The height of row 2, asked of the
    // sample, adds none either, so the total grows by one.
    const std::size_t before = indexLines().size();
    deliver("http://p.invalid/a.png", Value(2));
    sample->tableViewHeightForRowAtIndexPath(*sample->tableView(), {0, 2});
    // Only the plain base's own line for the answer past its end.
    EXPECT_EQ(indexLines().size(), before + 1);
}

TEST_F(TimelineBaseTest, APicturesBytesAreDecodedOncePerAddressAndGoWithTheScreen) {
    auto screen = loaded();
    // Two posts by one author that show one picture, and a third whose bytes are no picture.
    const char* author = R"("user": {"id": 1, "screen_name": "甲",
                            "profile_image_url": "http://p.invalid/a.png"})";
    auto posts = twoPosts();
    // Replaces row 1 with a second post by 甲 that shows row 0's picture, so two rows share both
    // the avatar address and the picture address.
    posts[1] = SinaScreenTest::record(
        std::string(R"({"id": 4, "text": "同图", "thumbnail_pic": "http://p.invalid/own.jpg", )") +
        author + "}");
    posts.push_back(SinaScreenTest::record(
        R"({"id": 5, "text": "坏图", "thumbnail_pic": "http://p.invalid/bad.jpg"})"));
    screen->setStatuesArr(posts);
    // Each address arrives twice with separately encoded bytes. If each delivery were decoded on
    // its own, the rows would hold different image objects and the pointer comparisons below would
    // fail.
    for (int row : {0, 1}) {
        deliver("http://p.invalid/a.png", Value(row));
        deliver("http://p.invalid/own.jpg", Value(row));
    }
    // Three bytes that are no image format, delivered for row 2 under the address that row does
    // show.
    core::KVNetDataCacheManager::getInstance()->sendNotificationWithKey(
        "http://p.invalid/bad.jpg", Value(Bytes{1, 2, 3}), Value(2));
    // Builds the row's cell again on each call and returns its picture and avatar. When there is
    // no cell it records a failure and returns two nulls, so the test goes on.
    auto shown = [&](int row) {
        auto cell = std::dynamic_pointer_cast<microblog::StatusCell>(
            screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, row}));
        EXPECT_TRUE(cell);
        return cell ? std::make_pair(cell->contentImage()->image(), cell->avatarImage()->image())
                    : std::make_pair(ImagePtr(), ImagePtr());
    };
    auto [picture, avatar] = shown(0);
    ASSERT_TRUE(picture && avatar);
    EXPECT_EQ(picture->sourceName(), "http://p.invalid/own.jpg");
    // The same image for a row set up again, for another row of the address, for the author
    // record and for the detail.
    EXPECT_EQ(shown(0), std::make_pair(picture, avatar));
    EXPECT_EQ(shown(1), std::make_pair(picture, avatar));
    EXPECT_EQ(posts[0]->user->avatarImage, avatar);
    EXPECT_EQ(posts[1]->user->avatarImage, avatar);
    // Bytes that can't be decoded leave the row without a picture.
    EXPECT_EQ(shown(2).first, nullptr);

    // Weak pointers watch the two images while the owners are let go one after another. The local
    // pointers, the posts, whose authors hold the avatar, and the screen must all be gone before
    // the images can be.
    std::weak_ptr<const Image> weakPicture = picture;
    std::weak_ptr<const Image> weakAvatar = avatar;
    picture.reset();
    avatar.reset();
    posts.clear();
    screen.reset();
    settle(0.2);
    // An image still alive here would mean that decoded pictures are held somewhere beyond the
    // screen and its posts.
    EXPECT_TRUE(weakPicture.expired());
    EXPECT_TRUE(weakAvatar.expired());
}

TEST_F(TimelineBaseTest, RowHeightsFollowTheTextTheRepostAndThePicture) {
    const std::string user = R"("user": {"id": 1, "screen_name": "甲"})";
    // Long enough to wrap over several lines, which lifts the text well above the minimum cell
    // height; the check after the loop makes sure of it.
    const std::string text(120, 'a');
    auto T = [](const std::string& t, double width) {
        return HomeTimelineBase::cellHeight(t, width);
    };
    // This fragment leaves the quoted post's object open, so a case can either close it at once or
    // add a picture to it first. That is why the cases end in two braces.
    const std::string repost = R"(, "retweeted_status": {"id": 2, "text": "原文", )"
                               R"("user": {"id": 3, "screen_name": "乙"})";
    struct Case {
        const char* name;
        std::string json;
        double height;
    };
    const Case cases[] = {
        {"no repost", R"({"id": 1, "text": ")" + text + "\", " + user + "}", T(text, 320) + 30},
        {"repost", R"({"id": 1, "text": ")" + text + "\", " + user + repost + "}}",
         T(text, 320) + T("乙:原文", 300) - 22 + 30},
        {"picture on the post",
         R"({"id": 1, "text": ")" + text + R"(", "thumbnail_pic": "http://p/a.jpg", )" + user + "}",
         T(text, 320) + 80 + 30},
        {"picture on the repost",
         R"({"id": 1, "text": ")" + text + "\", " + user + repost +
             R"(, "thumbnail_pic": "http://p/r.jpg"}})",
         T(text, 320) + T("乙:原文", 300) - 22 + 80 + 30},
        {"no text", R"({"id": 1, "text": "", )" + user + "}", 44 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto status = record(c.json);
        ASSERT_TRUE(status);
        // Calls the static height function with a record alone, so the sums need no screen and no
        // table.
        EXPECT_DOUBLE_EQ(HomeTimelineBase::rowHeight(*status), c.height);
    }
    // If the long text were no taller than the 44 minimum, the cases above could pass without
    // measuring anything.
    EXPECT_GT(T(text, 320), 44);

    auto screen = loaded();
    screen->setStatuesArr(twoPosts());
    testing_support::ConsoleRecorder console;
    // Row 2 of two posts gets a height of 1 and a console line, rather than reading past the end
    // of the array.
    EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->tableView(), {0, 2}), 1);
    EXPECT_TRUE(console.contains("heightForRowAtIndexPath error ,index = 2,count = 2"));
}

TEST_F(TimelineBaseTest, AFailureOfItsTimelineEndsLoadingAndHidesTheBusySign) {
    signIn();
    auto screen = std::make_shared<SampleTimeline>();
    push(screen);
    // The footer's flag is raised here and the header's on the next line, so that one failure can
    // be seen to clear both.
    screen->startLoading();
    screen->vxkRefreshTableHeaderDidTriggerRefresh(*screen->refreshHeaderView());
    ASSERT_TRUE(screen->isLoading() && screen->isReloading());
    ASSERT_TRUE(noticeDown());
    // Another request's failure leaves it loading.
    fail(microblog::SinaRequestType::UserInfo);
    // Waits as long as the later check does before it expects the notice gone. A notice wrongly
    // told to hide would have gone by then too.
    settle(0.8);
    EXPECT_TRUE(screen->isLoading() && screen->isReloading());
    EXPECT_TRUE(noticeDown());

    // The stand-in answers the next timeline request with a redirect, which is a failure.
    sina().setRedirect("http://127.0.0.1:9/");
    // This is the request that meets the redirect, so the failure comes through the real request
    // path rather than from a notification posted by the test.
    screen->refresh();
    ASSERT_TRUE(waitUntil([&] { return !screen->isLoading(); }));
    EXPECT_FALSE(screen->isReloading());
    // The header has to return to its resting state too; if it stayed in Loading, the screen would
    // still look busy after its flags were cleared.
    EXPECT_EQ(screen->refreshHeaderView()->state(), microblog::VXKRefreshTableHeaderView::Normal);
    // The notice is checked only after a pause, since it need not disappear in the same moment as
    // the flags.
    settle(0.8);
    EXPECT_FALSE(noticeDown());
}

TEST_F(TimelineBaseTest, TheTwinsShowTheirBusySignsAndTheFirstRowHidesThem) {
    signIn();
    auto base = std::make_shared<WRVStatusBaseVC>();
    push(base);
    base->refresh();
    ASSERT_TRUE(ActivityIndicatorBox::isShown());
    EXPECT_EQ(ActivityIndicatorBox::shared()->message(), "正在载入...");
    // This twin lays its busy box inside its own view, while the sample's base uses the status bar
    // notice. Each must leave the other's sign down, which is why both are checked for both
    // screens.
    EXPECT_EQ(ActivityIndicatorBox::shared()->superview(), base->view());
    EXPECT_FALSE(noticeDown());
    base->setStatuesArr(twoPosts());
    // Building row 0 is what takes the box down, so it goes when there are posts to show and not
    // merely when a request ends.
    base->tableViewCellForRowAtIndexPath(*base->tableView(), {0, 0});
    EXPECT_FALSE(ActivityIndicatorBox::isShown());

    auto sample = std::make_shared<SampleTimeline>();
    push(sample);
    sample->refresh();
    EXPECT_TRUE(noticeDown());
    EXPECT_FALSE(ActivityIndicatorBox::isShown());
    // The answer replaces the rows and takes the notice down.
    ASSERT_TRUE(waitUntil(
        [&] { return requestLog().entriesForPath("/2/statuses/home_timeline.json").size() == 2; }));
    // The posts are handed to the screen directly, so the row count of 2 does not depend on what
    // the server happens to send. The wait before it counts two requests, one from each twin.
    List list;
    for (const auto& post : twoPosts())
        list.push_back(Value(std::static_pointer_cast<Object>(post)));
    sample->takeTimeline(Value(list));
    EXPECT_EQ(sample->tableView()->numberOfRowsInSection(0), 2);
    settle(0.8);
    EXPECT_FALSE(noticeDown());
}

TEST_F(TimelineBaseTest, ARowTapOpensTheDetailWithTheRowsPictures) {
    auto screen = std::make_shared<WRVStatusBaseVC>();
    push(screen);
    screen->setStatuesArr(twoPosts());
    // One entry for each detail opened: the post's id, whether it got an avatar, and whether it
    // got a picture.
    std::vector<std::tuple<std::int64_t, bool, bool>> opened;
    // Checks the detail on top, notes it and goes back. A failed ASSERT leaves only this lambda,
    // not the test, but the entry is then absent and the final comparison fails as well.
    auto takeOpened = [&] {
        auto detail =
            std::dynamic_pointer_cast<microblog::WRVDetailStatusVC>(nav->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_FALSE(detail->isFromProfileVC());
        EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
        opened.emplace_back(detail->status()->statusId, detail->avatarImage() != nullptr,
                            detail->contentImage() != nullptr);
        nav->popViewControllerAnimated(false);
        // The next tap is sent to the list, so it must be on top again first.
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == screen; }));
    };
    // Only row 0 receives pictures. The detail opened from row 1 must therefore get none, neither
    // row 0's nor an old one.
    deliver("http://p.invalid/a.png", Value(0));
    deliver("http://p.invalid/own.jpg", Value(0));
    // Past the end of two posts. Had this tap opened something, the first entry noted would not be
    // post 1 with its pictures.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {0, 2});
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {0, 0});
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    takeOpened();
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {0, 1});
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    takeOpened();
    // Row 1 opens the repost itself, id 2, and not the quoted post, id 3.
    EXPECT_EQ(opened, (std::vector<std::tuple<std::int64_t, bool, bool>>{{1, true, true},
                                                                         {2, false, false}}));

    // A picture tap past the end opens nothing; on row 1 the quoted post's large picture.
    auto cell = std::dynamic_pointer_cast<microblog::StatusCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, 1}));
    // A picture tap takes its row from the cell's index path, so changing that path makes one cell
    // report a tap for row 2, past the end, and then for row 1.
    cell->setCellIndexPath({0, 2});
    screen->cellImageDidTaped(*cell, nullptr);
    EXPECT_FALSE(screen->browserView());
    cell->setCellIndexPath({0, 1});
    screen->cellImageDidTaped(*cell, nullptr);
    ASSERT_TRUE(screen->browserView());
    EXPECT_EQ(screen->browserView()->bigImageURL(), "http://p.invalid/quoted-big.jpg");
    // Closes the viewer so that it does not remain on display after the test.
    screen->browserView()->dismiss();
}

TEST_F(TimelineBaseTest, AGifLargePictureIsLaidFittedOverTheViewersImage) {
    auto screen = loaded();
    screen->setStatuesArr(
        {record(R"({"id": 1, "text": "动图", "thumbnail_pic": "http://p.invalid/s.gif",
        "original_pic": "http://p.invalid/big.gif", "user": {"id": 1, "screen_name": "甲"}})")});
    auto cell = std::dynamic_pointer_cast<microblog::StatusCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, 0}));
    screen->cellImageDidTaped(*cell, nullptr);
    auto viewer = screen->browserView();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(ActivityIndicatorBox::isShown());
    // Two colours are enough: the single 64 by 32 frame uses colour 1 throughout, since only the
    // size of the image matters here.
    const std::vector<devserver::GifColour> palette{{0, 0, 0}, {255, 0, 0}};
    const std::string gif =
        devserver::encodeGif(64, 32, palette, {std::vector<std::uint8_t>(64 * 32, 1)}, 10);
    // Calls the viewer's answer handler directly with the same dictionary keys the cache uses, so
    // nothing is downloaded.
    auto answer = [&](const std::string& url) {
        Dictionary dictionary;
        dictionary.set(core::kKVNetDataCacheURLKey, url);
        dictionary.set(core::kKVNetDataCacheData, Value(Bytes(gif.begin(), gif.end())));
        screen->browserDidGetOriginImage(dictionary);
    };
    answer("http://p.invalid/s.gif");  // not the large picture
    // An answer for the small picture's address must not end the wait for the large one, so the
    // box stays up and no overlay is added, though the bytes are a valid GIF.
    EXPECT_TRUE(ActivityIndicatorBox::isShown());
    EXPECT_FALSE(viewer->viewWithTag(core::ImageBrowser::kOverlayTag));
    answer("http://p.invalid/big.gif");
    EXPECT_FALSE(ActivityIndicatorBox::isShown());
    auto overlay = viewer->viewWithTag(core::ImageBrowser::kOverlayTag);
    ASSERT_TRUE(overlay);
    const Rect b = viewer->imageView()->bounds();
    // The smaller ratio makes the whole picture fit. In bounds of 320 by 480 the ratios are 5 and
    // 15, so k is 5 and the overlay measures 320 by 160. It is centred at x 0 and y 160, with the
    // origin rounded down to whole points.
    const double k = std::min(b.width() / 64, b.height() / 32);
    EXPECT_DOUBLE_EQ(overlay->frame().width(), 64 * k);
    EXPECT_DOUBLE_EQ(overlay->frame().height(), 32 * k);
    EXPECT_DOUBLE_EQ(overlay->frame().origin.x, std::floor((b.width() - 64 * k) / 2));
    EXPECT_DOUBLE_EQ(overlay->frame().origin.y, std::floor((b.height() - 32 * k) / 2));
    // The overlay takes no touches itself, so it can't swallow a tap meant for the viewer beneath
    // it.
    EXPECT_FALSE(overlay->isUserInteractionEnabled());
    viewer->dismiss();
}

TEST_F(TimelineBaseTest, AScreenThatHasGoneIsNeverCalledBack) {
    signIn();
    auto screen = std::make_shared<SampleTimeline>();
    push(screen);
    screen->setStatuesArr(twoPosts());
    // The cell, the viewer and the header are kept by the test on purpose. Each has a way to call
    // back into the screen and will outlive it.
    auto cell = std::dynamic_pointer_cast<microblog::StatusCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, 1}));
    screen->cellImageDidTaped(*cell, nullptr);
    auto viewer = screen->browserView();
    ASSERT_TRUE(viewer);
    auto header = screen->refreshHeaderView();
    screen->refresh();  // its answer lands after the screen has gone
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    // The pop and the reset below release the two strong references; the weak pointer then shows
    // whether a callback, a pending request or one of the kept views still holds the screen.
    std::weak_ptr<SampleTimeline> weak = screen;
    screen.reset();
    settle(0.2);
    ASSERT_TRUE(weak.expired());

    // From here each way back into the screen is tried in turn: a picture for a row it had, a
    // failure of its timeline, the token notice, the viewer's load and a pull on the header. A
    // leftover raw pointer would be used after the screen's end.
    deliver("http://p.invalid/quoted.jpg", Value(1));
    fail(microblog::SinaRequestType::HomeLine);
    NotificationCenter::defaultCenter().post(microblog::kDidGetTokenInWebView);
    viewer->loadImage();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    // The same offset that made the header refresh in the scroll test, so the pull would send a
    // request if the header still had a screen to tell.
    scroll->setContentOffset({0, -70});
    header->vxkRefreshScrollViewDidEndDragging(*scroll);
    // The cell's link has become null by itself, although nothing here cleared it.
    EXPECT_FALSE(cell->delegate());
    settle(0.5);
    // The one request is the refresh started before the pop; a second would mean that one of the
    // calls above still got through.
    EXPECT_EQ(requestLog().entriesForPath("/2/statuses/home_timeline.json").size(), 1u);
    viewer->dismiss();
}

}  // namespace
