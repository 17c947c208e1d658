// The GStreamer engine end to end: a two-second HLS sample made with ffmpeg, served by the
// devserver, played to the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayer.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/Renderer.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;

#if defined(__SANITIZE_ADDRESS__)
// GLib drops its first quark table, made while the library loads, when GStreamer's quarks make
// it grow. Full stacks let the leak checker see that block's origin in library loading and
// skip it (see the suppressions in platform/ui/TextBackend.cpp).
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime looks this function up by its C name as the program starts, so it
    // needs C linkage and must stay out of the anonymous namespace. The option trades speed for
    // complete stacks on each allocation.
    return "fast_unwind_on_malloc=0";
}
#endif

namespace {

const std::string kLoadState(kMoviePlayerLoadStateDidChangeNotification);
const std::string kFinished(kMoviePlayerPlaybackDidFinishNotification);

}  // namespace

class GstMoviePlayerTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        // The main run loop is shared by the whole test program, so it is reset before the server
        // starts and again after it has stopped.
        RunLoop::main().reset();
        DevServerFixture::SetUp();
        // An empty factory leaves no custom backend in place. MoviePlayerTest installs its fake
        // through the same static hook, so it is cleared here too.
        MoviePlayer::setBackendFactory({});
    }
    void TearDown() override {
        DevServerFixture::TearDown();
        RunLoop::main().reset();
    }

    // Makes the sample playlist "v.m3u8" and its segments in `folder`.
    static bool makeSample(const std::string& folder) {
        // A generated test pattern of 20 frames (2 s at 10 per second) needs no input file. The
        // vod type closes the playlist with an end mark, which tells a player where the film ends.
        // The single quotes keep a folder name with spaces in one argument.
        std::string command =
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi "
            "-i testsrc=duration=2:size=160x120:rate=10 -c:v libx264 -pix_fmt yuv420p "
            "-hls_time 1 -hls_playlist_type vod -f hls '" +
            folder + "/v.m3u8'";
        // A missing ffmpeg also gives a non-zero status, since the shell reports the unknown
        // command that way.
        return std::system(command.c_str()) == 0 && std::filesystem::exists(folder + "/v.m3u8");
    }

    bool waitUntil(const std::function<bool()>& done, double seconds) {
        // True means that `done` held in time; false means that the seconds ran out first.
        return RunLoop::main().runUntil(done, seconds);
    }
};

TEST_F(GstMoviePlayerTest, AnHlsSamplePlaysToTheEnd) {
    testing_support::TemporaryFolder folder;
    ASSERT_TRUE(makeSample(folder.path())) << "ffmpeg could not make the sample";
    server().serveFolder("/hls/", folder.path());

    RecordingObserver observer({kLoadState, kFinished});
    auto player = MoviePlayer::playerWithContentUrl(url("/hls/v.m3u8"));
    player->setControlStyle(MovieControlStyle::Embedded);
    player->view()->setFrame({0, 0, 320, 480});
    player->prepareToPlay();
    // Either notification ends the wait, so the check of the first name below tells a loaded film
    // from one that failed at once.
    ASSERT_TRUE(waitUntil([&] { return observer.count() > 0; }, 20))
        << "no load state after preparing";
    EXPECT_EQ(observer.names().front(), kLoadState);
    EXPECT_TRUE(hasFlag(player->loadState(), MovieLoadState::Playable));
    EXPECT_GT(requestLog().entries().size(), 1u) << "the playlist and a segment were fetched";

    player->play();
    ASSERT_TRUE(waitUntil([&] { return observer.count(kFinished) > 0; }, 30))
        << "playback did not finish";
    EXPECT_EQ(observer.names().back(), kFinished);
    EXPECT_EQ(observer.count(kFinished), 1u);
    auto info = observer.last(kFinished)->userInfo;
    // The reason travels as an integer, hence the cast of the enum. The error text is printed only
    // when the check fails.
    EXPECT_EQ(info[std::string(kMoviePlayerPlaybackDidFinishReasonKey)].longLongValue(),
              static_cast<std::int64_t>(MovieFinishReason::PlaybackEnded))
        << info[std::string(kMoviePlayerPlaybackErrorKey)].text();
    EXPECT_NEAR(player->duration(), 2, 0.3);

    auto frame = player->currentFrame();
    ASSERT_NE(frame, nullptr) << "pictures reached the player";
    EXPECT_EQ(frame->pixelWidth(), 160);
    EXPECT_EQ(frame->pixelHeight(), 120);
    // Drawn aspect-fit: a 320 x 240 picture in the middle of the 480-point view.
    auto shot = Renderer::snapshot(*player->view(), ImageOpacity::Opaque, 1);
    ASSERT_NE(shot, nullptr);
    // At scale 1 a point is a pixel. The 160 x 120 frame grows by min(320/160, 480/120) = 2 and
    // covers y 120 to 360, so y 200 lies inside it and y 60 above it.
    EXPECT_NE(shot->pixelAt(160, 200), 0xFF000000u) << "the picture is drawn";
    EXPECT_EQ(shot->pixelAt(160, 60), 0xFF000000u) << "black above the picture";

    std::weak_ptr<MoviePlayer> weak = player;
    // Saved now because clear() empties the record that count() reads.
    std::size_t finishes = observer.count(kFinished);
    observer.clear();  // it holds the notifications' objects
    player.reset();
    EXPECT_TRUE(weak.expired());
    // Gives reports that were still queued at the release time to show up.
    RunLoop::main().runFor(0.2);
    EXPECT_EQ(finishes, 1u);
    EXPECT_EQ(observer.count(), 0u) << "nothing more after the release";
}

TEST_F(GstMoviePlayerTest, AMissingPlaylistEndsWithAnError) {
    RecordingObserver observer({kLoadState, kFinished});
    // No folder is served in this test, so the playlist request fails.
    auto player = MoviePlayer::playerWithContentUrl(url("/hls/none.m3u8"));
    player->prepareToPlay();
    ASSERT_TRUE(waitUntil([&] { return observer.count(kFinished) > 0; }, 20));
    auto info = observer.last(kFinished)->userInfo;
    EXPECT_EQ(info[std::string(kMoviePlayerPlaybackDidFinishReasonKey)].longLongValue(),
              static_cast<std::int64_t>(MovieFinishReason::PlaybackError));
    EXPECT_FALSE(info[std::string(kMoviePlayerPlaybackErrorKey)].text().empty());
    // The failure comes before anything is playable, so the finish notification arrives without a
    // load state before it.
    EXPECT_EQ(observer.count(kLoadState), 0u);
    EXPECT_EQ(player->loadState(), MovieLoadState::Unknown);
}
