/*
 * Sits between the app, a playback backend and the player's view. Commands go down to the backend,
 * which prepareToPlay must have loaded first; reports come back through the private client
 * methods, which store the new state, refresh the view and, for load changes and the end, post a
 * notification. The player owns its view, and the view points back weakly.
 */
#include "platform/media/MoviePlayer.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/GstMoviePlayerBackend.h"
#include "platform/media/MoviePlayerView.h"

namespace platform {

namespace {

MoviePlayerBackendFactory& backendFactory() {
    static MoviePlayerBackendFactory factory;
    return factory;
}

}  // namespace

// Built in two steps because the view needs a weak pointer to the player, which exists only once
// make_shared has returned. Until then view_ is null, so the backend must not report while it is
// being created.
std::shared_ptr<MoviePlayer> MoviePlayer::playerWithContentUrl(std::string url) {
    auto player = std::make_shared<MoviePlayer>(Passkey(), std::move(url));
    player->view_ = std::make_shared<MoviePlayerView>(player);
    player->view_->playerStateChanged();
    return player;
}

MoviePlayer::MoviePlayer(Passkey, std::string url) : url_(std::move(url)) {
    // The client base is private, so the conversion has to happen here inside the class;
    // make_unique could not do it from a plain *this.
    MoviePlayerBackendClient& client = *this;
    if (auto& factory = backendFactory())
        backend_ = factory(client);
    // Also reached when an installed factory returns null, so backend_ is set from here until
    // destruction.
    if (!backend_)
        backend_ = std::make_unique<GstMoviePlayerBackend>(client);
}

// Calls the backend directly, because stop() may post a notification and shared_from_this() throws
// during destruction. The backend goes before the view is told, and the view then finds its weak
// pointer expired, hides the bar and ends its timer.
MoviePlayer::~MoviePlayer() {
    backend_->stop();
    backend_.reset();
    if (view_)
        view_->playerStateChanged();
}

void MoviePlayer::setBackendFactory(MoviePlayerBackendFactory factory) {
    backendFactory() = std::move(factory);
}

void MoviePlayer::setControlStyle(MovieControlStyle style) {
    controlStyle_ = style;
    view_->playerStateChanged();
}

void MoviePlayer::setScalingMode(MovieScalingMode mode) {
    scalingMode_ = mode;
    view_->setNeedsDisplay();
}

void MoviePlayer::prepareToPlay() {
    if (prepared_)
        return;
    prepared_ = true;
    backend_->prepare(url_);
}

void MoviePlayer::play() {
    prepareToPlay();
    backend_->play();
}

void MoviePlayer::pause() {
    if (prepared_)
        backend_->pause();
}

void MoviePlayer::stop() {
    if (!prepared_)
        return;
    backend_->stop();
    // Cleared before anyone is told, so observers read a time and duration of 0, and a later
    // play() loads the address again.
    prepared_ = false;
    if (loadState_ != MovieLoadState::Unknown) {
        loadState_ = MovieLoadState::Unknown;
        postNotification(kMoviePlayerLoadStateDidChangeNotification);
    }
    backendPlaybackStateChanged(MoviePlaybackState::Stopped);
}

double MoviePlayer::currentPlaybackTime() const {
    return prepared_ ? backend_->position() : 0;
}

void MoviePlayer::setCurrentPlaybackTime(double seconds) {
    if (!prepared_)
        return;
    double end = duration();
    if (seconds < 0)
        seconds = 0;
    // The upper limit holds only for a known length: with a duration of 60, 75 becomes 60, but
    // with 0 (unknown) it passes unchanged.
    if (end > 0 && seconds > end)
        seconds = end;
    backend_->seek(seconds);
    view_->playerStateChanged();
}

double MoviePlayer::duration() const {
    return prepared_ ? backend_->duration() : 0;
}

ImagePtr MoviePlayer::currentFrame() {
    return backend_->currentFrame();
}

std::string MoviePlayer::description() const {
    return "<MoviePlayer " + url_ + ">";
}

void MoviePlayer::backendLoadStateChanged(MovieLoadState state) {
    if (state == loadState_)
        return;
    loadState_ = state;
    view_->playerStateChanged();
    postNotification(kMoviePlayerLoadStateDidChangeNotification);
}

void MoviePlayer::backendPlaybackStateChanged(MoviePlaybackState state) {
    if (state == playbackState_)
        return;
    playbackState_ = state;
    view_->playerStateChanged();
}

void MoviePlayer::backendFrameReady() {
    view_->setNeedsDisplay();
}

// The player stays prepared after the end, so a following play() goes to the backend without
// loading again.
void MoviePlayer::backendDidFinish(MovieFinishReason reason, const std::string& error) {
    playbackState_ = MoviePlaybackState::Stopped;
    view_->playerStateChanged();
    Dictionary info;
    info.set(std::string(kMoviePlayerPlaybackDidFinishReasonKey),
             static_cast<std::int64_t>(reason));
    if (!error.empty())
        info.set(std::string(kMoviePlayerPlaybackErrorKey), error);
    postNotification(kMoviePlayerPlaybackDidFinishNotification, std::move(info));
}

void MoviePlayer::postNotification(std::string_view name, Dictionary userInfo) {
    // Observers may release the player; it lives until the post returns.
    auto self = shared_from_this();
    NotificationCenter::defaultCenter().postWithSender(
        std::string(name), NotificationCenter::identityOf(static_cast<const Object*>(this)),
        Value(std::static_pointer_cast<Object>(self)), std::move(userInfo));
}

}  // namespace platform
