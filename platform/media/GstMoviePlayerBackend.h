#pragma once
// The movie player's GStreamer engine: a playbin for the address (HLS playlists through the
// bad plugins' demuxer), its pictures taken from an appsink as 32-bit frames and drawn by the
// player's view. GStreamer starts with the first player made.
//
// Load state: unknown until the pipeline has prerolled; then playable, with playthrough OK
// while the buffer is full and stalled while it refills during playback (playback pauses
// meanwhile and goes on once it is full again). The end of the stream and errors end the
// playback. Messages and pictures arrive on GStreamer's threads and are posted to the main
// run loop; nothing is reported once the backend is destroyed, which stops the pipeline.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/MoviePlayerBackend.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace platform {

class GstMoviePlayerBackend final : public MoviePlayerBackend {
  public:
    explicit GstMoviePlayerBackend(MoviePlayerBackendClient& client);
    ~GstMoviePlayerBackend() override;

    void prepare(const std::string& url) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    double position() const override;
    double duration() const override;
    ImagePtr currentFrame() override;

    // Between GStreamer's threads and the main thread.
    struct Shared;
    // Main thread, from posted work.
    void handleMessage(GstMessage* message);
    void takeFrame();

  private:
    void updateLoadState();
    void fail(const std::string& message);
    void teardown();

    MoviePlayerBackendClient& client_;
    std::shared_ptr<Shared> shared_;
    GstElement* pipeline_ = nullptr;
    bool wantPlaying_ = false;
    bool prerolled_ = false;
    bool ended_ = false;
    bool failed_ = false;
    int bufferPercent_ = 100;
    double pendingSeek_ = -1;
    mutable double duration_ = 0;
    MovieLoadState loadState_ = MovieLoadState::Unknown;
    ImagePtr frame_;
};

}  // namespace platform
