#pragma once
// A movie player, as the phone platform's: it plays one address (an HLS playlist) in its own
// view, with an embedded control bar, and announces its load state and the end of playback.
//
// Design. The player forwards to its backend (MoviePlayerBackend.h), GStreamer unless a
// factory was installed; the backend reports on the main thread and the player posts
// kMoviePlayerLoadStateDidChangeNotification when the load state changes and
// kMoviePlayerPlaybackDidFinishNotification when playback ends or fails, on the default
// centre with the player as object. prepareToPlay() starts loading without playing; play()
// prepares first when needed. Releasing the player stops playback: its view may stay on
// screen but shows nothing more. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/media/MoviePlayerBackend.h"
#include "platform/media/MovieTypes.h"

namespace platform {

class MoviePlayerView;

class MoviePlayer final : public Object,
                          public std::enable_shared_from_this<MoviePlayer>,
                          private MoviePlayerBackendClient {
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    static std::shared_ptr<MoviePlayer> playerWithContentUrl(std::string url);
    MoviePlayer(Passkey, std::string url);
    ~MoviePlayer() override;
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // The backend players made from now on use; empty: GStreamer.
    static void setBackendFactory(MoviePlayerBackendFactory factory);

    const std::string& contentUrl() const { return url_; }
    // The player's view: the picture and, with the embedded style, the control bar.
    std::shared_ptr<MoviePlayerView> view() const { return view_; }

    MovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MovieControlStyle style);
    MovieScalingMode scalingMode() const { return scalingMode_; }
    void setScalingMode(MovieScalingMode mode);

    void prepareToPlay();
    bool isPreparedToPlay() const { return prepared_; }
    void play();
    void pause();
    void stop();

    MovieLoadState loadState() const { return loadState_; }
    MoviePlaybackState playbackState() const { return playbackState_; }
    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    double duration() const;
    // The picture shown now, or null.
    ImagePtr currentFrame();

    std::string description() const override;

  private:
    void backendLoadStateChanged(MovieLoadState state) override;
    void backendPlaybackStateChanged(MoviePlaybackState state) override;
    void backendFrameReady() override;
    void backendDidFinish(MovieFinishReason reason, const std::string& error) override;
    void postNotification(std::string_view name, Dictionary userInfo = {});

    std::string url_;
    std::unique_ptr<MoviePlayerBackend> backend_;
    std::shared_ptr<MoviePlayerView> view_;
    MovieControlStyle controlStyle_ = MovieControlStyle::Default;
    MovieScalingMode scalingMode_ = MovieScalingMode::AspectFit;
    MovieLoadState loadState_ = MovieLoadState::Unknown;
    MoviePlaybackState playbackState_ = MoviePlaybackState::Stopped;
    bool prepared_ = false;
};

}  // namespace platform
