// The video player: with the test backend, the player prepared before the view exists, the
// overlay and load-state rules, the title bar, the end of playback, the back button releasing
// the player, the turns, its own player only and a stream that fails before loading; then one
// real run with GStreamer over the sample site's HLS stream to the first picture.

#include "features/impression/QKplayMovieViewController.h"

#include "core/ui/kit/WaitView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeMoviePlayerBackend.h"
#include "platform/media/MoviePlayer.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using features::QKplayMovieViewController;

class MovieScreenTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        // Each player created from now on gets a fake backend. The player owns it through the
        // unique_ptr, and the fixture keeps just a raw pointer to steer it, so a pointer in
        // backends must not be used once its player is gone. The lambda captures this fixture, so
        // TearDown has to take the factory out again.
        MoviePlayer::setBackendFactory([this](MoviePlayerBackendClient& client) {
            auto backend = std::make_unique<FakeMoviePlayerBackend>(client, calls);
            backends.push_back(backend.get());
            return backend;
        });
        showRoot(std::make_shared<ViewController>());
    }
    // The order matters: the player goes while the fixture is still whole, then the factory that
    // captures this fixture is removed, and the base fixture is taken down last. A factory left in
    // place would point to a dead fixture in the next test.
    void TearDown() override {
        player.reset();
        MoviePlayer::setBackendFactory({});
        FeatureScreenTest::TearDown();
    }
    // As the video list opens it.
    void open() {
        // The player is made ready before the push, and the check after it shows that readyPlayer2
        // does not load the view by itself. Reading the view too early would load it and spoil
        // this order.
        player = std::make_shared<QKplayMovieViewController>("宣传片", kAddress);
        player->readyPlayer2();
        EXPECT_FALSE(player->isViewLoaded());
        nav->pushViewController(player, true);
        settle();
    }
    bool overlayShows() { return player->view()->viewWithTag(core::kWaitViewTag) != nullptr; }
    bool playerViewShows() {
        // mp2 is tested first because it is null after the back button and for a refused address.
        // The superview must be the screen's own view; being attached somewhere else does not
        // count.
        return player->mp2() && player->mp2()->view()->superview() == player->view();
    }
    // The backend made last. Once a test creates another player, this is that player's backend and
    // no longer the screen's.
    FakeMoviePlayerBackend& backend() { return *backends.back(); }

    static constexpr const char* kAddress =
        "http://127.0.0.1:9/player/getM3U8/vid/x/type/mp4/v.m3u8";
    // Shared with the fake backends, so the record can still be read after a player and its
    // backend have been released, as the check for the final "stop" needs.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::vector<FakeMoviePlayerBackend*> backends;
    std::shared_ptr<QKplayMovieViewController> player;
};

TEST_F(MovieScreenTest, ThePlayerLoadsBeforeTheViewAndShowsAtTheFirstKnownLoadState) {
    open();
    ASSERT_TRUE(player->mp2());
    EXPECT_EQ(player->mp2()->controlStyle(), MovieControlStyle::Embedded);
    EXPECT_EQ(player->mp2()->scalingMode(), MovieScalingMode::AspectFit);
    ASSERT_FALSE(calls->empty());
    EXPECT_EQ(calls->front(), std::string("prepare ") + kAddress);
    EXPECT_TRUE(overlayShows());
    EXPECT_EQ(player->titleLabel()->text(), "宣传片");
    EXPECT_EQ(player->titleLabel()->font().pointSize(), 18);
    EXPECT_EQ(player->titleLabel()->frame().size, Size(100, 40));

    // An empty load state takes the overlay down and shows nothing.
    NotificationCenter::defaultCenter().postWithSender(
        std::string(kMoviePlayerLoadStateDidChangeNotification),
        NotificationCenter::identityOf(static_cast<const Object*>(player->mp2().get())),
        Value(std::static_pointer_cast<Object>(player->mp2())));
    EXPECT_FALSE(overlayShows());
    EXPECT_FALSE(playerViewShows());
    // The screen goes on listening after an empty state, as playback has yet to begin. If it
    // stopped here, the Playable report below would pass unheard.
    EXPECT_TRUE(player->observesLoadState());

    // The first known state does three things: it attaches the player's view, starts playback and
    // ends the observation. With the observer gone, later load-state changes cannot attach the
    // view or start playback a second time.
    backend().reportLoadState(MovieLoadState::Playable);
    settle(0.1);
    EXPECT_TRUE(playerViewShows());
    EXPECT_EQ(player->mp2()->view()->frame(), Rect(0, 0, 320, player->view()->bounds().height()));
    EXPECT_EQ(calls->back(), "play");
    EXPECT_FALSE(player->observesLoadState());

    // The end of playback leaves the player's view until the back button.
    backend().reportEnd();
    settle(0.1);
    EXPECT_FALSE(player->observesPlaybackEnd());
    EXPECT_TRUE(playerViewShows());
    EXPECT_EQ(nav->topViewController(), player);

    tapAt(centreOf(*player->backButton()));
    settle();
    // The back button gives up the player as well as leaving the screen. "stop" is the last call
    // recorded, so playback does not run on after the page has gone.
    EXPECT_FALSE(player->mp2());
    EXPECT_EQ(calls->back(), "stop");
    EXPECT_NE(nav->topViewController(), player);
}

TEST_F(MovieScreenTest, TheScreenHearsOnlyItsOwnPlayer) {
    open();
    // The second player's backend is now the last in the list, so both reports below come from the
    // other player and not from the one on the screen.
    auto other = MoviePlayer::playerWithContentUrl("http://127.0.0.1:9/other.m3u8");
    other->prepareToPlay();
    backends.back()->reportLoadState(MovieLoadState::Playable);
    backends.back()->reportError("other failed");
    settle(0.1);
    // Nothing has moved: the overlay is still up and both observers are in place. Had the screen
    // listened to any sender, the Playable report would have attached its view and the error would
    // have ended its wait.
    EXPECT_TRUE(overlayShows());
    EXPECT_FALSE(playerViewShows());
    EXPECT_TRUE(player->observesLoadState());
    EXPECT_TRUE(player->observesPlaybackEnd());
}

TEST_F(MovieScreenTest, AStreamThatFailsBeforeLoadingTakesTheOverlayDownAndSaysWhy) {
    open();
    // Created after open(), so the message found below was written in answer to the error and not
    // while the screen was opening.
    testing_support::ConsoleRecorder console;
    backend().reportError("no such stream");
    settle(0.1);
    EXPECT_FALSE(overlayShows());
    EXPECT_FALSE(playerViewShows());
    EXPECT_TRUE(console.contains("no such stream"));
    // After the failure the screen no longer waits for a load state, so a later report could not
    // bring the player's view up.
    EXPECT_FALSE(player->observesLoadState());
    // The back button works as ever.
    tapAt(centreOf(*player->backButton()));
    settle();
    EXPECT_NE(nav->topViewController(), player);
}

TEST_F(MovieScreenTest, TurningToLandscapeFillsTheScreenAndHidesTheBar) {
    open();
    backend().reportLoadState(MovieLoadState::Playable);
    settle(0.1);
    const double width = player->view()->bounds().width();
    // The handler is called directly and nothing really turns, so the bounds stay those of
    // portrait. The player's frame is set within the call, which is why the width is read before
    // it.
    player->willRotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft, 0.3);
    EXPECT_EQ(player->mp2()->view()->frame(), Rect(0, -15, width, 320));
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Laid out before the turn: the height the view has without the bar.
    const double before = player->view()->bounds().height();
    // This call sets the player's frame and brings the bar back. The expected height therefore has
    // to be read beforehand, while the bar is still hidden; afterwards the view's height may
    // already allow for the bar.
    player->willRotateToInterfaceOrientation(InterfaceOrientation::Portrait, 0.3);
    EXPECT_EQ(player->mp2()->view()->frame(), Rect(0, 0, 320, before));
    EXPECT_FALSE(nav->isNavigationBarHidden());
    for (auto o : {InterfaceOrientation::Portrait, InterfaceOrientation::PortraitUpsideDown,
                   InterfaceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight})
        EXPECT_TRUE(player->shouldAutorotateToInterfaceOrientation(o));
}

TEST_F(MovieScreenTest, AnAddressThatIsNotHttpPlaysNothing) {
    // A file address is refused before any player exists: mp2 stays null and the factory is not
    // called. The screen can still be pushed, and it shows no overlay because there is no load to
    // wait for.
    player = std::make_shared<QKplayMovieViewController>("x", "file:///etc/passwd");
    player->readyPlayer2();
    EXPECT_FALSE(player->mp2());
    EXPECT_TRUE(backends.empty());
    nav->pushViewController(player, true);
    settle();
    EXPECT_FALSE(overlayShows());
}

// --- GStreamer over the sample site's stream ------------------------------------------------

class RealMovieTest : public featuretest::FeatureScreenTest {};

// No factory is installed here, so the player runs on the platform's own backend. The waits are
// long, 60 seconds for a load state and 30 for a picture, because a real stream has to be fetched
// and decoded.
TEST_F(RealMovieTest, TheSampleStreamPlaysWithPicture) {
    showRoot(std::make_shared<ViewController>());
    const std::string address =
        server->baseUrl() + "/player/getM3U8/vid/yx2013promo/type/mp4/v.m3u8";
    auto player = std::make_shared<QKplayMovieViewController>("云溪高新区形象宣传片", address);
    player->readyPlayer2();
    nav->pushViewController(player, true);
    settle();
    // The view is attached at the first known load state, so having a superview serves as the sign
    // that the stream has answered.
    ASSERT_TRUE(waitUntil([&] { return player->mp2()->view()->superview() != nullptr; }, 60))
        << "no load state from the stream";
    EXPECT_EQ(player->view()->viewWithTag(core::kWaitViewTag), nullptr);
    // Being attached does not prove that anything was decoded, so the test also waits for a frame
    // and then checks that it has a width.
    ASSERT_TRUE(waitUntil([&] { return player->mp2()->currentFrame() != nullptr; }, 30))
        << "no picture";
    EXPECT_GT(player->mp2()->currentFrame()->pixelWidth(), 0);
    // The server's log confirms that the playlist really was fetched from the sample site.
    EXPECT_FALSE(log().entriesForPath("/player/getM3U8/vid/yx2013promo/type/mp4/v.m3u8").empty());
    player->backToRoot();
    settle();
}

}  // namespace
