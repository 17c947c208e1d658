#pragma once
// The engine behind a movie player: GStreamer (GstMoviePlayerBackend) by default, a fake one
// in tests (FakeMoviePlayerBackend). A backend reports through its client on the main thread,
// never inside a call the player made to it, and calls nothing once destroyed.

#include <functional>
#include <memory>
#include <string>

#include "platform/media/MovieTypes.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {

class MoviePlayerBackendClient {
  public:
    virtual ~MoviePlayerBackendClient() = default;
    virtual void backendLoadStateChanged(MovieLoadState state) = 0;
    virtual void backendPlaybackStateChanged(MoviePlaybackState state) = 0;
    // A new picture is ready (currentFrame()).
    virtual void backendFrameReady() = 0;
    // Playback reached the end or failed; `error` says why it failed ("" at the end).
    virtual void backendDidFinish(MovieFinishReason reason, const std::string& error) = 0;
};

class MoviePlayerBackend {
  public:
    virtual ~MoviePlayerBackend() = default;
    // Starts loading `url` without playing; the first load state follows.
    virtual void prepare(const std::string& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the start; loading again needs prepare().
    virtual void stop() = 0;
    virtual void seek(double seconds) = 0;
    // Seconds; 0 when unknown.
    virtual double position() const = 0;
    virtual double duration() const = 0;
    // The last picture, or null before the first.
    virtual ImagePtr currentFrame() = 0;
};

using MoviePlayerBackendFactory =
    std::function<std::unique_ptr<MoviePlayerBackend>(MoviePlayerBackendClient&)>;

}  // namespace platform
