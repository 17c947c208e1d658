#pragma once
// A movie player backend for tests and scripted runs: it plays nothing, records what the
// player asked of it, and reports what the test tells it to, each report posted to the main
// loop as a real engine's would be (so nothing arrives inside the call that caused it).
// Play, pause and stop report their playback state by themselves once the movie is prepared.

#include <memory>
#include <string>
#include <vector>

#include "platform/media/MoviePlayerBackend.h"

namespace platform {

class FakeMoviePlayerBackend final : public MoviePlayerBackend {
  public:
    // `log` (optional) receives the calls too and outlives the backend, so a test can see the
    // stop of a released player.
    explicit FakeMoviePlayerBackend(MoviePlayerBackendClient& client,
                                    std::shared_ptr<std::vector<std::string>> log = nullptr);
    ~FakeMoviePlayerBackend() override;

    void prepare(const std::string& url) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    double position() const override { return position_; }
    double duration() const override { return duration_; }
    ImagePtr currentFrame() override { return frame_; }

    // What the player asked, in order: "prepare URL", "play", "pause", "stop", "seek 1.5".
    const std::vector<std::string>& calls() const { return *calls_; }

    // The engine's side, driven by the test.
    void reportLoadState(MovieLoadState state);
    void reportFrame(ImagePtr frame);
    void reportEnd();
    void reportError(std::string message);
    void setDuration(double seconds) { duration_ = seconds; }
    void setPosition(double seconds) { position_ = seconds; }

  private:
    void later(std::function<void()> work);

    MoviePlayerBackendClient& client_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<std::vector<std::string>> calls_;
    bool prepared_ = false;
    double position_ = 0;
    double duration_ = 0;
    ImagePtr frame_;
};

}  // namespace platform
