/*
 * Exercises the image loader end to end against a local development server, then its memory and
 * disk caches on their own. The fixture serves generated PNGs and builds a loader over a temporary
 * cache folder and its own HTTP client, while a recording receiver keeps the answers. Downloads
 * and disk lookups answer through the main run loop, so a test starts a load, runs the loop until
 * a condition holds, and runs it a little longer where it must show that nothing more comes.
 * Server delays hold a download open while the test cancels, replaces or destroys something. The
 * request log shows whether a picture was fetched again or came from a cache.
 */
#include "platform/widgets/RemoteImageLoader.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ImageContext.h"
#include "platform/widgets/DiskImageCache.h"
#include "platform/widgets/MemoryImageCache.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"

using platform::Bytes;
using platform::ImageOrigin;
using platform::ImagePtr;
using platform::RemoteImageLoader;
using platform::RunLoop;

namespace {

// A PNG of `width` x `height` pixels in one colour.
std::string pngOf(int width, int height, double red) {
    // Green and blue are fixed, so two pictures of the same size differ only by `red`.
    platform::ImageContext context({static_cast<double>(width), static_cast<double>(height)});
    cairo_set_source_rgb(context.cairo(), red, 0.2, 0.4);
    cairo_paint(context.cairo());
    Bytes png = context.image()->pngRepresentation().value();
    // Built from the iterator range because PNG data holds zero bytes, at which a C string would
    // end.
    return std::string(png.begin(), png.end());
}

// Shows the last picture it was given, as an image view does: a new load first cancels its
// earlier loads. Records every answer and whether it came on the main thread.
class RecordingReceiver final : public platform::RemoteImageReceiver {
  public:
    struct Answer {
        std::string url;
        bool loaded;
        ImageOrigin origin;
    };

    // The cancel has to come first: it names only the receiver, not an address, so after loadImage
    // it would drop the new load as well.
    void show(RemoteImageLoader& loader, const std::string& url) {
        loader.cancelLoads(this);
        // Cleared before the load because loadImage can answer before it returns; clearing
        // afterwards would wipe a picture from the memory cache. It also leaves `shown` null when
        // the load fails.
        shown = nullptr;
        loader.loadImage(url, shared());
    }
    void remoteImageDidLoad(const std::string& url, const ImagePtr& image,
                            ImageOrigin origin) override {
        // Sticky: one answer on another thread keeps the flag set, whatever thread later answers
        // use.
        offMainThread |= !RunLoop::main().isMainThread();
        answers.push_back({url, true, origin});
        shown = image;
        shownUrl = url;
        // Runs last, so the callback finds this answer recorded and may itself start or cancel
        // loads.
        if (onAnswer)
            onAnswer();
    }
    void remoteImageDidFail(const std::string& url, const std::string& reason) override {
        offMainThread |= !RunLoop::main().isMainThread();
        // A failure has no origin; Download only fills the field. Read `origin` only where
        // `loaded` is true.
        answers.push_back({url, false, ImageOrigin::Download});
        lastReason = reason;
        if (onAnswer)
            onAnswer();
    }

    std::shared_ptr<RecordingReceiver> shared() { return self.lock(); }
    // Receivers have to be created here: one built directly has an empty `self`, and show() would
    // then pass a null receiver to the loader.
    static std::shared_ptr<RecordingReceiver> make() {
        auto receiver = std::make_shared<RecordingReceiver>();
        receiver->self = receiver;
        return receiver;
    }

    // Weak, because a strong pointer to itself would keep the receiver alive for good, and one
    // test needs a receiver to go away.
    std::weak_ptr<RecordingReceiver> self;
    std::vector<Answer> answers;
    ImagePtr shown;
    std::string shownUrl;
    std::string lastReason;
    bool offMainThread = false;
    std::function<void()> onAnswer;  // runs after each answer is recorded
};

}  // namespace

// Gives each test a fresh server, cache folder and HTTP client. The loader is built on first use,
// so a test can prepare routes, delays and cache files before it exists.
class RemoteImageLoaderTest : public testing_support::DevServerFixture {
  protected:
    // The test thread becomes the main thread before anything is loaded, since the receivers check
    // their answers against it.
    void SetUp() override {
        RunLoop::main().makeCurrentThreadMain();
        RunLoop::main().reset();
        DevServerFixture::SetUp();
        servePicture("/red.png", 8, 4, 1.0);
        servePicture("/blue.png", 6, 6, 0.0);
    }
    // The loader goes first, while the server it may still be downloading from is running; the run
    // loop is reset once both are down.
    void TearDown() override {
        loader_.reset();
        DevServerFixture::TearDown();
        RunLoop::main().reset();
    }

    // `status` allows a valid picture body to arrive with an error status, which the failure test
    // uses.
    void servePicture(const std::string& path, int width, int height, double red,
                      int status = 200) {
        std::string png = pngOf(width, height, red);
        // The handler runs long after this function has returned, so it captures the bytes and the
        // status by value.
        server().route("GET", path,
                       [png, status](const devserver::Request&, devserver::Response& r) {
                           r.status = status;
                           r.setContent(png, "image/png");
                       });
    }

    RemoteImageLoader& loader() {
        if (!loader_)
            restartLoader();
        return *loader_;
    }
    void restartLoader() {
        // The old loader is destroyed before the new one is built, so two never share the cache
        // folder. What it held in memory goes with it; the files in the folder stay for the next
        // one.
        loader_.reset();
        platform::RemoteImageLoaderOptions options;
        options.cacheFolder = folder_ / "ImageCache";
        options.timeOutSeconds = 5;
        options.client = &client_;
        loader_ = std::make_unique<RemoteImageLoader>(options);
    }

    // Callers assert the result, so a condition that does not come true within `seconds` ends the
    // test instead of hanging it.
    bool waitUntil(const std::function<bool()>& done, double seconds = 10) {
        return RunLoop::main().runUntil(done, seconds);
    }
    // Runs the loop for a fixed time. Tests use it to show that something does not happen, so the
    // time has to exceed the server delay in play.
    void settle(double seconds) { RunLoop::main().runFor(seconds); }
    // Counts requests that reached the server, whichever loader sent them, so the count carries on
    // across restartLoader().
    std::size_t requestsFor(const std::string& path) {
        return requestLog().entriesForPath(path).size();
    }

    testing_support::TemporaryFolder folder_;
    platform::HttpClient client_;  // the loader's downloads, and only those
    // Holds a plain pointer to client_ through its options. Declared after it, so it is also
    // destroyed before it.
    std::unique_ptr<RemoteImageLoader> loader_;
};

TEST_F(RemoteImageLoaderTest, DownloadsOnceThenAnswersFromMemoryAtOnce) {
    auto view = RecordingReceiver::make();
    view->show(loader(), url("/red.png"));
    // The run loop has not run since the load began, so a picture that is not in memory cannot
    // have been answered yet.
    EXPECT_TRUE(view->answers.empty());
    ASSERT_TRUE(waitUntil([&] { return !view->answers.empty(); }));
    ASSERT_EQ(view->answers.size(), 1u);
    EXPECT_TRUE(view->answers[0].loaded);
    EXPECT_EQ(view->answers[0].origin, ImageOrigin::Download);
    EXPECT_FALSE(view->offMainThread);
    ASSERT_TRUE(view->shown);
    EXPECT_EQ(view->shown->pixelWidth(), 8);
    EXPECT_EQ(view->shown->pixelHeight(), 4);
    EXPECT_EQ(loader().pendingUrlCount(), 0u);

    auto other = RecordingReceiver::make();
    other->show(loader(), url("/red.png"));
    ASSERT_EQ(other->answers.size(), 1u);  // answered inside loadImage
    EXPECT_EQ(other->answers[0].origin, ImageOrigin::MemoryCache);
    EXPECT_EQ(other->shown, view->shown);
    EXPECT_EQ(requestsFor("/red.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, OnlyTheSecondOfTwoLoadsIntoOneViewIsShownWhenTheFirstIsLate) {
    // Blue has no delay and arrives first. If red were still delivered 0.6 s later, it would
    // replace blue in the view and make a second answer.
    switches().set("/red.png", {.delaySeconds = 0.6});
    auto view = RecordingReceiver::make();
    view->show(loader(), url("/red.png"));
    view->show(loader(), url("/blue.png"));
    ASSERT_TRUE(waitUntil([&] { return !view->answers.empty(); }));
    ASSERT_TRUE(waitUntil([&] { return requestLog().size() >= 1; }));
    settle(1.2);  // long past the late answer of the first address
    ASSERT_EQ(view->answers.size(), 1u);
    EXPECT_EQ(view->answers[0].url, url("/blue.png"));
    EXPECT_EQ(view->shownUrl, url("/blue.png"));
    EXPECT_EQ(view->shown->pixelWidth(), 6);
    EXPECT_EQ(loader().pendingUrlCount(), 0u);
}

TEST_F(RemoteImageLoaderTest, CancelledLoadIsNeverAnswered) {
    switches().set("/red.png", {.delaySeconds = 0.4});
    auto view = RecordingReceiver::make();
    loader().loadImage(url("/red.png"), view);
    // Waits for the request to reach the server, so the cancel meets a running download and not
    // the disk lookup before it.
    ASSERT_TRUE(waitUntil([&] { return requestLog().size() >= 1; }));
    loader().cancelLoads(view.get());
    EXPECT_EQ(loader().pendingUrlCount(), 0u);  // nobody waits: the download is dropped
    EXPECT_EQ(client_.runningRequestCount(), 0u);
    // Well past the 0.4 s delay, so an answer that was still on its way would have been recorded
    // by now.
    settle(1.0);
    EXPECT_TRUE(view->answers.empty());
    EXPECT_FALSE(loader().hasFailed(url("/red.png")));  // a cancel is not a failure
}

TEST_F(RemoteImageLoaderTest, PicturesScrolledPastStopDownloading) {
    // One cell of a list scrolled fast: it shows each picture before the one before it came.
    auto cell = RecordingReceiver::make();
    const std::vector<std::string> paths = {"/a.png", "/b.png", "/c.png", "/d.png"};
    for (const std::string& path : paths) {
        servePicture(path, 4, 4, 0.5);
        // One second is long enough for each download to be still open when the next picture is
        // asked for.
        switches().set(path, {.delaySeconds = 1});
        cell->show(loader(), url(path));
        // Waiting for the request first makes the count below meaningful: this download has
        // started and the one before it should be gone. If cancelled downloads kept running, the
        // count would be 2 at /b.png and 3 at /c.png.
        ASSERT_TRUE(waitUntil([&] { return requestsFor(path) == 1; }));
        EXPECT_EQ(client_.runningRequestCount(), 1u) << path;
    }
    ASSERT_TRUE(waitUntil([&] { return !cell->answers.empty(); }));
    settle(0.3);
    ASSERT_EQ(cell->answers.size(), 1u);
    EXPECT_EQ(cell->answers[0].url, url(paths.back()));
    EXPECT_EQ(client_.runningRequestCount(), 0u);
}

TEST_F(RemoteImageLoaderTest, AReceiverMovedOnByAnotherOnesAnswerHearsOnlyItsNewPicture) {
    // The first answer reloads a list, and the second cell is given another picture.
    switches().set("/red.png", {.delaySeconds = 0.2});
    auto first = RecordingReceiver::make();
    auto second = RecordingReceiver::make();
    loader().loadImage(url("/red.png"), first);
    loader().loadImage(url("/red.png"), second);
    // Runs while the loader is handing out red. It cancels the second receiver's wait for red, so
    // the loader must not go on to answer a receiver that has left in the meantime.
    first->onAnswer = [&] { second->show(loader(), url("/blue.png")); };
    ASSERT_TRUE(waitUntil([&] { return !second->answers.empty(); }));
    settle(0.2);
    ASSERT_EQ(first->answers.size(), 1u);
    // Exactly one answer: a red one delivered after the move would show up here as a second.
    ASSERT_EQ(second->answers.size(), 1u);
    EXPECT_EQ(second->answers[0].url, url("/blue.png"));
    EXPECT_EQ(second->shownUrl, url("/blue.png"));
}

TEST_F(RemoteImageLoaderTest, CancelInTheDiskLookupStillAnswersNobody) {
    auto view = RecordingReceiver::make();
    // The loop does not run between these two calls, so the lookup's result cannot be delivered
    // before the cancel. No download may follow from it, hence the zero requests below.
    loader().loadImage(url("/red.png"), view);
    loader().cancelLoads(view.get());  // before the disk lookup has come back
    settle(0.5);
    EXPECT_TRUE(view->answers.empty());
    EXPECT_EQ(requestsFor("/red.png"), 0u);
    EXPECT_EQ(loader().pendingUrlCount(), 0u);
}

TEST_F(RemoteImageLoaderTest, ConcurrentLoadsOfOneUrlShareOneDownload) {
    // The delay keeps the download open while all three receivers join it and one leaves.
    switches().set("/red.png", {.delaySeconds = 0.3});
    std::vector<std::shared_ptr<RecordingReceiver>> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(RecordingReceiver::make());
        loader().loadImage(url("/red.png"), views.back());
    }
    loader().cancelLoads(views[1].get());  // the others still wait
    ASSERT_TRUE(waitUntil([&] { return views[0]->answers.size() && views[2]->answers.size(); }));
    settle(0.2);
    // View 1 was cancelled, so only 0 and 2 are answered. Both report Download although a single
    // request served them.
    for (int i : {0, 2}) {
        ASSERT_EQ(views[i]->answers.size(), 1u);
        EXPECT_EQ(views[i]->answers[0].origin, ImageOrigin::Download);
    }
    EXPECT_EQ(views[0]->shown, views[2]->shown);
    EXPECT_TRUE(views[1]->answers.empty());
    EXPECT_EQ(requestsFor("/red.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, FailedUrlFailsAtOnceLaterAndIsNotAskedAgain) {
    // The three addresses fail at different stages: by status although the body would decode, by a
    // body that is no picture, and by a connection that gives no response.
    servePicture("/missing.png", 4, 4, 0.5, 404);  // a picture body with a 404 status
    server().route("GET", "/page.png", [](const devserver::Request&, devserver::Response& r) {
        r.setContent("<html>not here</html>", "text/html");
    });
    switches().set("/reset.png", {.resetConnection = true});
    struct Case {
        const char* path;
        const char* reason;
    };
    // The second text is a part that the reported reason must contain, not the whole message.
    for (const Case& c : {Case{"/missing.png", "404"}, Case{"/page.png", "not a picture"},
                          Case{"/reset.png", "image loader"}}) {
        SCOPED_TRACE(c.path);
        auto view = RecordingReceiver::make();
        view->show(loader(), url(c.path));
        ASSERT_TRUE(waitUntil([&] { return !view->answers.empty(); }));
        ASSERT_EQ(view->answers.size(), 1u);
        EXPECT_FALSE(view->answers[0].loaded);
        EXPECT_FALSE(view->shown);
        EXPECT_NE(view->lastReason.find(c.reason), std::string::npos) << view->lastReason;
        // The loader remembers the failure, which is what lets the second load below fail inside
        // loadImage.
        EXPECT_TRUE(loader().hasFailed(url(c.path)));
        std::size_t asked = requestsFor(c.path);
        EXPECT_GE(asked, 1u);  // (a reset on a reused connection is retried by the transport)

        auto again = RecordingReceiver::make();
        again->show(loader(), url(c.path));
        ASSERT_EQ(again->answers.size(), 1u);  // at once, without asking the server
        EXPECT_FALSE(again->answers[0].loaded);
        settle(0.2);
        // Compared with the earlier count and not with 1, because the reset address may have been
        // requested more than once.
        EXPECT_EQ(requestsFor(c.path), asked);
    }
    // Nothing was written to the disk cache for them.
    EXPECT_FALSE(platform::fileExists(
        folder_ / ("ImageCache/" + platform::DiskImageCache::fileNameForUrl(url("/missing.png")))));
}

TEST_F(RemoteImageLoaderTest, DiskCacheAnswersAfterTheLoaderRestarts) {
    auto view = RecordingReceiver::make();
    view->show(loader(), url("/red.png"));
    ASSERT_TRUE(waitUntil([&] { return !view->answers.empty(); }));
    ASSERT_TRUE(view->answers[0].loaded);
    std::string file =
        folder_ / ("ImageCache/" + platform::DiskImageCache::fileNameForUrl(url("/red.png")));
    // Checked right after the answer with no further waiting, so the file has to be in place by
    // the time the receiver hears of the picture.
    EXPECT_TRUE(platform::fileExists(file));

    // Empties the memory cache but keeps the folder, so the next answer can come only from disk or
    // a new download.
    restartLoader();
    auto next = RecordingReceiver::make();
    next->show(loader(), url("/red.png"));
    ASSERT_TRUE(waitUntil([&] { return !next->answers.empty(); }));
    ASSERT_TRUE(next->answers[0].loaded);
    EXPECT_EQ(next->answers[0].origin, ImageOrigin::DiskCache);
    EXPECT_EQ(next->shown->pixelWidth(), 8);
    EXPECT_EQ(next->shown->pixelAt(1, 1), view->shown->pixelAt(1, 1));
    // Still the first loader's request; the second loader sent none.
    EXPECT_EQ(requestsFor("/red.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, DamagedCacheFileIsDownloadedAgain) {
    std::string file =
        folder_ / ("ImageCache/" + platform::DiskImageCache::fileNameForUrl(url("/red.png")));
    ASSERT_TRUE(platform::createDirectories(folder_ / "ImageCache"));
    // Written before the first loader() call, so the loader finds the file under the name it would
    // use itself. Bytes that do not decode must count as a miss and lead to a download, not to a
    // failed load.
    ASSERT_TRUE(platform::writeFileAtomically(file, "not a picture"));
    auto view = RecordingReceiver::make();
    view->show(loader(), url("/red.png"));
    ASSERT_TRUE(waitUntil([&] { return !view->answers.empty(); }));
    ASSERT_TRUE(view->answers[0].loaded);
    EXPECT_EQ(view->answers[0].origin, ImageOrigin::Download);
    EXPECT_EQ(requestsFor("/red.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, OnlyHttpAndHttpsAreLoaded) {
    // The scheme is matched without regard to case.
    EXPECT_TRUE(RemoteImageLoader::isLoadableUrl("HTTPS://example.org/a.png"));
    EXPECT_TRUE(RemoteImageLoader::isLoadableUrl("http://example.org/a.png"));
    // Besides other schemes, the list has an address without a scheme, a scheme with nothing after
    // it, and an empty text.
    for (const char* address : {"file:///etc/hostname", "ftp://example.org/a.png",
                                "data:image/png;base64,AAAA", "a.png", "http:", ""}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(RemoteImageLoader::isLoadableUrl(address));
        auto view = RecordingReceiver::make();
        loader().loadImage(address, view);
        // No run loop is needed: a refused address is answered inside loadImage.
        ASSERT_EQ(view->answers.size(), 1u);
        EXPECT_FALSE(view->answers[0].loaded);
    }
    EXPECT_EQ(loader().pendingUrlCount(), 0u);
}

TEST_F(RemoteImageLoaderTest, ReceiverThatWentAwayIsNotAnswered) {
    switches().set("/red.png", {.delaySeconds = 0.2});
    auto stays = RecordingReceiver::make();
    {
        // The test's only reference to this receiver ends with the block, before the loop has run.
        // It was first in line for the shared download, so delivery has to get past it to reach
        // `stays`.
        auto goes = RecordingReceiver::make();
        loader().loadImage(url("/red.png"), goes);
        loader().loadImage(url("/red.png"), stays);
    }
    ASSERT_TRUE(waitUntil([&] { return !stays->answers.empty(); }));
    EXPECT_TRUE(stays->answers[0].loaded);
}

TEST_F(RemoteImageLoaderTest, DestroyedLoaderAnswersNothing) {
    switches().set("/red.png", {.delaySeconds = 0.3});
    auto view = RecordingReceiver::make();
    loader().loadImage(url("/red.png"), view);
    // The loader is destroyed in the middle of a download. The receiver is still alive, so a late
    // answer would be recorded and seen below.
    ASSERT_TRUE(waitUntil([&] { return requestLog().size() >= 1; }));
    loader_.reset();
    settle(0.8);
    EXPECT_TRUE(view->answers.empty());
}

TEST(MemoryImageCacheTest, KeepsWithinItsBytesDroppingTheLeastRecentlyUsed) {
    auto picture = [](int side) {
        return platform::ImageContext({static_cast<double>(side), static_cast<double>(side)})
            .image();
    };
    // At 4 bytes a pixel each picture takes 400 bytes, so the limit is 1200 and a, b and c fill it
    // exactly.
    platform::MemoryImageCache cache(3 * 10 * 10 * 4);  // three 10 x 10 pictures
    cache.setImage("a", picture(10));
    cache.setImage("b", picture(10));
    cache.setImage("c", picture(10));
    // A lookup counts as a use. Without this line a would be the oldest and would be dropped for d
    // instead of b.
    EXPECT_TRUE(cache.imageForUrl("a"));  // a is now the most recent; b the oldest
    cache.setImage("d", picture(10));
    EXPECT_FALSE(cache.imageForUrl("b"));
    EXPECT_TRUE(cache.imageForUrl("a"));
    EXPECT_TRUE(cache.imageForUrl("c"));
    EXPECT_TRUE(cache.imageForUrl("d"));
    EXPECT_EQ(cache.totalBytes(), 1200u);

    // 20 x 20 x 4 is 1600 bytes. It has to be turned away before room is made for it, or the three
    // kept pictures would be dropped for nothing.
    cache.setImage("huge", picture(20));  // more than the whole limit: not kept, nothing lost
    EXPECT_FALSE(cache.imageForUrl("huge"));
    EXPECT_EQ(cache.count(), 3u);
    // The old 400 bytes are taken off before the new 400 are added; otherwise the total would read
    // 1600, or another picture would be dropped.
    cache.setImage("a", picture(10));  // replacing counts once
    EXPECT_EQ(cache.totalBytes(), 1200u);
}

TEST(DiskImageCacheTest, BoundedByBytesOldestUseFirstAndSurvivesARescan) {
    testing_support::TemporaryFolder folder;
    std::string dir = folder / "cache";
    Bytes hundred(100, 7);
    {
        // The limit of 250 holds two entries of 100 bytes. Storing c would make 300, so the entry
        // used longest ago, b, goes and 200 remain.
        platform::DiskImageCache cache(dir, 250);
        ASSERT_TRUE(cache.storeData("http://h/a", hundred));
        ASSERT_TRUE(cache.storeData("http://h/b", hundred));
        ASSERT_TRUE(cache.dataForUrl("http://h/a"));  // a used after b
        ASSERT_TRUE(cache.storeData("http://h/c", hundred));
        EXPECT_FALSE(cache.dataForUrl("http://h/b"));
        EXPECT_TRUE(cache.dataForUrl("http://h/a"));
        EXPECT_EQ(cache.totalBytes(), 200u);
        // Larger than the whole limit, so it is refused; the rescan below still finds 200 bytes.
        EXPECT_FALSE(cache.storeData("http://h/big", Bytes(300, 1)));
    }
    // A leftover temporary file of an interrupted write is cleared by the next scan.
    ASSERT_TRUE(platform::writeFileAtomically(dir + "/.0123.tmp-abcdef", "x"));
    // The first cache is gone, so this one knows only what the folder holds. Counting the one-byte
    // leftover would give 201.
    platform::DiskImageCache reopened(dir, 250);
    EXPECT_EQ(reopened.totalBytes(), 200u);
    EXPECT_EQ(reopened.dataForUrl("http://h/c").value(), hundred);
    EXPECT_FALSE(platform::fileExists(dir + "/.0123.tmp-abcdef"));
    // The address itself could not be the file name, because it contains slashes.
    EXPECT_EQ(platform::DiskImageCache::fileNameForUrl("http://h/a").size(), 32u);
}
