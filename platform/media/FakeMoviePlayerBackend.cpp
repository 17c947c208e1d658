/*
 * Keeps a log of the player's calls and plays back the engine events a test asks for. Commands
 * write to the log and change the stored state at once, while news for the client goes through
 * later(), which posts it to the main run loop. A shared flag ties that posted work to the
 * backend's life, so work still queued when the backend goes away does nothing.
 */
#include "platform/media/FakeMoviePlayerBackend.h"

#include <sstream>

#include "platform/foundation/RunLoop.h"

namespace platform {

FakeMoviePlayerBackend::FakeMoviePlayerBackend(MoviePlayerBackendClient& client,
                                               std::shared_ptr<std::vector<std::string>> log)
    : client_(client),
      calls_(log ? std::move(log) : std::make_shared<std::vector<std::string>>()) {}

FakeMoviePlayerBackend::~FakeMoviePlayerBackend() {
    *alive_ = false;
}

// The work passed in captures `this`, so the flag has to be tested before it runs. The weak
// pointer fails once the backend's members are gone.
void FakeMoviePlayerBackend::later(std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([alive, work = std::move(work)] {
        if (auto a = alive.lock(); a && *a)
            work();
    });
}

void FakeMoviePlayerBackend::prepare(const std::string& url) {
    calls_->push_back("prepare " + url);
    prepared_ = true;
}

// prepared_ is read at the call, not when the posted report runs; before prepare() the call is
// logged and nothing is reported.
void FakeMoviePlayerBackend::play() {
    calls_->push_back("play");
    if (prepared_)
        later([this] { client_.backendPlaybackStateChanged(MoviePlaybackState::Playing); });
}

void FakeMoviePlayerBackend::pause() {
    calls_->push_back("pause");
    if (prepared_)
        later([this] { client_.backendPlaybackStateChanged(MoviePlaybackState::Paused); });
}

void FakeMoviePlayerBackend::stop() {
    calls_->push_back("stop");
    prepared_ = false;
    position_ = 0;
}

// The stream's default format drops trailing zeros: 1.5 is logged as "seek 1.5" and 2.0 as "seek
// 2".
void FakeMoviePlayerBackend::seek(double seconds) {
    std::ostringstream text;
    text << "seek " << seconds;
    calls_->push_back(text.str());
    position_ = seconds;
}

void FakeMoviePlayerBackend::reportLoadState(MovieLoadState state) {
    later([this, state] { client_.backendLoadStateChanged(state); });
}

// The picture is stored inside the posted work, so currentFrame() changes just before the client
// hears of it.
void FakeMoviePlayerBackend::reportFrame(ImagePtr frame) {
    later([this, frame] {
        frame_ = frame;
        client_.backendFrameReady();
    });
}

// duration_ is read when the work runs, so a setDuration() made after this call but before the
// loop turns still counts.
void FakeMoviePlayerBackend::reportEnd() {
    later([this] {
        position_ = duration_;
        client_.backendDidFinish(MovieFinishReason::PlaybackEnded, "");
    });
}

void FakeMoviePlayerBackend::reportError(std::string message) {
    later([this, message] { client_.backendDidFinish(MovieFinishReason::PlaybackError, message); });
}

}  // namespace platform
