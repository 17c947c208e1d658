/*
 * Tests the player, its view and its control bar against a fake backend, without any real media.
 * The factory set in SetUp builds the fake when a player asks for a backend; `fake` lets a test
 * report load states, frames, errors and the end, while `calls` logs what the player asked of it.
 * Reports are delivered from the run loop, so a test makes them, calls advance() and then checks
 * notifications, state or pixels. `fake` points into an object owned elsewhere and must not be
 * used once the player is gone.
 */
#include "platform/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeMoviePlayerBackend.h"
#include "platform/media/MovieControlBar.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

const std::string kLoadState(kMoviePlayerLoadStateDidChangeNotification);
const std::string kFinished(kMoviePlayerPlaybackDidFinishNotification);

// A picture of one colour.
ImagePtr solidImage(Size size, const Color& color) {
    ImageContext context(size, 1, ImageOpacity::Opaque);
    DrawingContext drawing(context.cairo(), 1);
    drawing.setFillColor(color);
    drawing.fillRect({0, 0, size.width, size.height});
    return context.image();
}

}  // namespace

class MoviePlayerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The lambda holds `this`, so TearDown has to clear the factory before the fixture object
        // dies.
        MoviePlayer::setBackendFactory([this](MoviePlayerBackendClient& client) {
            auto backend = std::make_unique<FakeMoviePlayerBackend>(client, calls);
            // Taken before ownership leaves with the returned unique_ptr.
            fake = backend.get();
            return backend;
        });
    }
    void TearDown() override {
        MoviePlayer::setBackendFactory({});
        UiTest::TearDown();
    }

    // Shared with the fake so that the log outlives it: a test can still read the final "stop"
    // after the player and its backend are destroyed.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    FakeMoviePlayerBackend* fake = nullptr;
};

TEST_F(MoviePlayerTest, LoadStateAndEndArriveAsNotificationsInOrderAfterTheCall) {
    RecordingObserver observer({kLoadState, kFinished});
    auto player = MoviePlayer::playerWithContentUrl("http://video/v.m3u8");
    player->setControlStyle(MovieControlStyle::Embedded);
    player->setScalingMode(MovieScalingMode::AspectFit);
    player->prepareToPlay();
    EXPECT_EQ(*calls, std::vector<std::string>{"prepare http://video/v.m3u8"});
    EXPECT_EQ(player->loadState(), MovieLoadState::Unknown);

    fake->reportLoadState(MovieLoadState::Unknown);  // no change: nothing posted
    // The flags are combined in one report, so they count as one change and post one notification.
    fake->reportLoadState(MovieLoadState::Playable | MovieLoadState::PlaythroughOK);
    EXPECT_EQ(observer.count(), 0u) << "reports arrive from the run loop";
    advance(0);
    ASSERT_EQ(observer.names(), std::vector<std::string>{kLoadState});
    EXPECT_TRUE(hasFlag(player->loadState(), MovieLoadState::Playable));
    auto note = observer.last(kLoadState);
    EXPECT_EQ(note->object.objectAs<MoviePlayer>(), player);
    // The sender is an identity made from the player's address, separate from the object that the
    // notification carries.
    EXPECT_EQ(note->sender, NotificationCenter::identityOf(player.get()));

    player->play();
    advance(0);
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    // Both reports are made before the loop runs again. The state ends as it began, yet each step
    // is a change and posts its own notification, which gives the two extra load states in the
    // list below.
    fake->reportLoadState(MovieLoadState::Playable | MovieLoadState::Stalled);
    fake->reportLoadState(MovieLoadState::Playable | MovieLoadState::PlaythroughOK);
    // Playback that reaches the end leaves the current time at the duration, so this 2 is the
    // value checked last.
    fake->setDuration(2);
    fake->reportEnd();
    advance(0);
    EXPECT_EQ(observer.names(),
              (std::vector<std::string>{kLoadState, kLoadState, kLoadState, kFinished}));
    auto finished = observer.last(kFinished);
    EXPECT_EQ(
        finished->userInfo[std::string(kMoviePlayerPlaybackDidFinishReasonKey)].longLongValue(),
        static_cast<std::int64_t>(MovieFinishReason::PlaybackEnded));
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 2);
}

TEST_F(MoviePlayerTest, ErrorsEndPlaybackWithTheirReason) {
    RecordingObserver observer({kFinished});
    auto player = MoviePlayer::playerWithContentUrl("http://video/missing.m3u8");
    player->play();  // prepares first
    EXPECT_EQ(*calls, (std::vector<std::string>{"prepare http://video/missing.m3u8", "play"}));
    // The text given here must come back unchanged under the error key.
    fake->reportError("not found");
    advance(0);
    ASSERT_EQ(observer.count(), 1u);
    auto info = observer.last()->userInfo;
    EXPECT_EQ(info[std::string(kMoviePlayerPlaybackDidFinishReasonKey)].longLongValue(),
              static_cast<std::int64_t>(MovieFinishReason::PlaybackError));
    EXPECT_EQ(info[std::string(kMoviePlayerPlaybackErrorKey)].text(), "not found");
}

TEST_F(MoviePlayerTest, ReleasingThePlayerStopsItAndSilencesItsReports) {
    RecordingObserver observer({});
    auto player = MoviePlayer::playerWithContentUrl("http://video/v.m3u8");
    // Held apart from the player, so the view lives on after the player is released.
    auto view = player->view();
    player->prepareToPlay();
    // These two reports are still queued when the player goes, so the advance below would deliver
    // them if the release did not silence them.
    fake->reportLoadState(MovieLoadState::Playable);
    fake->reportFrame(solidImage({16, 9}, Color::red()));
    player.reset();
    EXPECT_EQ(calls->back(), "stop");
    advance(1);
    EXPECT_EQ(observer.count(), 0u);
    // The view stays usable on screen and draws black.
    view->setFrame({0, 0, 100, 100});
    EXPECT_NE(Renderer::snapshot(*view), nullptr);
}

TEST_F(MoviePlayerTest, ThePictureIsFittedIntoTheView) {
    struct Case {
        MovieScalingMode mode;
        Rect expected;
    };
    Rect bounds{0, 0, 320, 480};
    // The picture is 160 x 60 in a 320 x 480 view, so the ratios are 2 and 8. AspectFit takes 2:
    // 320 x 120 at y (480 - 120) / 2 = 180. AspectFill takes 8: 1280 x 480 at x (320 - 1280) / 2 =
    // -480, cut off on both sides. None keeps the size and centres it at 80, 210.
    for (const auto& c : std::vector<Case>{
             {MovieScalingMode::AspectFit, {0, 180, 320, 120}},
             {MovieScalingMode::AspectFill, {-480, 0, 1280, 480}},
             {MovieScalingMode::Fill, bounds},
             {MovieScalingMode::None, {80, 210, 160, 60}},
         }) {
        EXPECT_EQ(moviePictureRect({160, 60}, bounds, c.mode), c.expected)
            << static_cast<int>(c.mode);
    }

    auto player = MoviePlayer::playerWithContentUrl("http://video/v.m3u8");
    // Without controls nothing but the picture and the background is in the snapshot.
    player->setControlStyle(MovieControlStyle::None);
    player->view()->setFrame(bounds);
    player->prepareToPlay();
    fake->reportFrame(solidImage({160, 60}, Color::red()));
    advance(0);
    auto shot = Renderer::snapshot(*player->view(), ImageOpacity::Opaque, 1);
    ASSERT_NE(shot, nullptr);
    // Colours read as alpha, red, green, blue. No scaling mode is set here; under AspectFit the
    // picture covers y 180 to 300, so 240 is red while 100 and 400 are black. A mode that fills
    // the view would fail the last two.
    EXPECT_EQ(shot->pixelAt(160, 240), 0xFFFF0000u) << "the picture in the middle";
    EXPECT_EQ(shot->pixelAt(160, 100), 0xFF000000u) << "black above it";
    EXPECT_EQ(shot->pixelAt(160, 400), 0xFF000000u) << "black below it";
}

TEST_F(MoviePlayerTest, TheEmbeddedBarPlaysPausesAndScrubs) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    auto player = MoviePlayer::playerWithContentUrl("http://video/v.m3u8");
    player->setControlStyle(MovieControlStyle::Embedded);
    auto view = player->view();
    view->setFrame({0, 0, 320, 480});
    window->addSubview(view);
    // The bar gets its frame during layout, so this has to come before its position is checked.
    window->layoutIfNeeded();
    player->prepareToPlay();
    fake->setDuration(100);
    fake->reportLoadState(MovieLoadState::Playable);
    advance(0);
    auto bar = view->controlBar();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame(),
              (Rect{0, 480 - MovieControlBar::kHeight, 320, MovieControlBar::kHeight}));
    EXPECT_DOUBLE_EQ(bar->duration(), 100);

    auto& app = Application::shared();
    // The view sits at the window's origin, so its coordinates serve as window coordinates for the
    // touches.
    double barY = 480 - MovieControlBar::kHeight / 2;
    auto tap = [&](Point p) {
        app.sendTouches({{0, TouchPhase::Began, p}}, now());
        app.sendTouches({{0, TouchPhase::Ended, p}}, now());
        // Lets the backend's answer to the tap arrive before the state is checked.
        advance(0);
    };
    tap({20, barY});
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    EXPECT_TRUE(bar->isPlaying());
    // The same spot toggles: the first tap plays and this one pauses.
    tap({20, barY});
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);

    Rect track = bar->trackRect();
    // Drops the entries for prepare, play and pause so that only the seeks remain.
    calls->clear();
    app.sendTouches({{0, TouchPhase::Began, {track.x() + 7, barY}}}, now());
    app.sendTouches({{0, TouchPhase::Moved, {track.x() + track.width() / 2, barY}}}, now());
    app.sendTouches({{0, TouchPhase::Ended, {track.x() + track.width() - 7, barY}}}, now());
    // The range runs from 7 points inside one end of the track to 7 inside the other. A touch at x
    // therefore maps to (x - 7) / (width - 14) of the 100 seconds: 0 at 7, 50 at the middle and
    // 100 at width - 7. Each touch phase seeks, not just the last.
    EXPECT_EQ(*calls, (std::vector<std::string>{"seek 0", "seek 50", "seek 100"}));
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 100);
    EXPECT_DOUBLE_EQ(bar->position(), 100);

    // Moves the fake alone; the bar still shows 100 and can reach 30 only through its refresh.
    fake->setPosition(30);
    player->play();
    advance(0.6);  // the times refresh while playing
    EXPECT_DOUBLE_EQ(bar->position(), 30);
}

TEST(MovieControlBarTime, TimesReadAsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, so 9.9 reads 0:09. 3725 is 3600 + 2 * 60 + 5, and the
    // minutes gain a leading zero once there are hours. Negative and NaN times have no reading and
    // show dashes.
    for (const auto& c : std::vector<Case>{{0, "0:00"},
                                           {9.9, "0:09"},
                                           {75, "1:15"},
                                           {3600, "1:00:00"},
                                           {3725, "1:02:05"},
                                           {-1, "--:--"},
                                           {std::nan(""), "--:--"}}) {
        EXPECT_EQ(MovieControlBar::formatTime(c.seconds), c.text) << c.seconds;
    }
}
