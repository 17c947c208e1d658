/*
 * Opens one movie address and shows its picture once the stream reports a load state. readyPlayer2
 * creates the player and registers for two notifications, load state and finish; the first usable
 * load state adds the player's view and starts playback. A finish that arrives while the load
 * state is still being observed counts as a failure to open. The two observing flags record which
 * registrations are live, and a null mp2_ means there is no player, a case the other methods check
 * for.
 */
#include "features/impression/QKplayMovieViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MoviePlayer.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebAddress.h"

namespace features {

using platform::MovieLoadState;
using platform::NotificationCenter;

namespace {

// Converts to the Object base before taking the identity, so both registrations below use the same
// address and hear only this player.
const void* senderOf(const std::shared_ptr<platform::MoviePlayer>& player) {
    return NotificationCenter::identityOf(static_cast<const platform::Object*>(player.get()));
}

}  // namespace

QKplayMovieViewController::QKplayMovieViewController(std::string title, std::string url)
    : titleStr_(std::move(title)), movieurl_(std::move(url)) {}

QKplayMovieViewController::~QKplayMovieViewController() {
    // Covers the case where the screen goes away without backToRoot having run.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Needs a shared_ptr owner because of shared_from_this. A second call keeps the existing player,
// and a refused address leaves mp2_ null.
void QKplayMovieViewController::readyPlayer2() {
    if (mp2_)
        return;
    const std::string scheme = platform::urlScheme(movieurl_);
    if (scheme != "http" && scheme != "https") {
        platform::console("movie address refused (not http or https)");
        return;
    }
    mp2_ = platform::MoviePlayer::playerWithContentUrl(movieurl_);
    auto self = std::static_pointer_cast<QKplayMovieViewController>(shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    mp2_->setControlStyle(platform::MovieControlStyle::Embedded);
    mp2_->setScalingMode(platform::MovieScalingMode::AspectFit);
    mp2_->prepareToPlay();
    center.addObserver(self, &QKplayMovieViewController::moviePlayerLoadStateChanged,
                       std::string(platform::kMoviePlayerLoadStateDidChangeNotification),
                       senderOf(mp2_));
    observingLoadState_ = true;
    center.addObserver(self, &QKplayMovieViewController::moviePlayBackDidFinish,
                       std::string(platform::kMoviePlayerPlaybackDidFinishNotification),
                       senderOf(mp2_));
    observingFinish_ = true;
}

void QKplayMovieViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    // Without a player no notification would ever take the overlay down, so none is shown.
    if (mp2_)
        core::showWaitView(view());
}

void QKplayMovieViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The bar and its back button are fetched anew at each appearance, so the change of target
    // below has to be repeated each time.
    auto bar = core::showPushedTitleBar(*this, titleStr_,
                                        core::PushedTitleBarStyle::stretched(kTitleFontSize));
    titleLabel_ = bar.title;
    backButton_ = bar.back;
    // The back button releases the player before it pops.
    backButton_->removeTarget(static_cast<platform::ViewController*>(this));
    backButton_->addTarget(std::static_pointer_cast<QKplayMovieViewController>(shared_from_this()),
                           &QKplayMovieViewController::backToRoot,
                           platform::ControlEvents::TouchUpInside);
}

void QKplayMovieViewController::moviePlayerLoadStateChanged(const platform::Notification&) {
    // The overlay goes even when the state is still unknown; in that case the observer stays
    // registered and waits for the next change.
    core::removeWaitView(view());
    if (!mp2_ || mp2_->loadState() == MovieLoadState::Unknown)
        return;
    // Makes this a one-time step: later load-state changes must not add the view or start playback
    // again.
    stopObservingLoadState();
    auto playerView = mp2_->view();
    playerView->setFrame({0, 0, 320, view()->bounds().height()});
    view()->addSubview(playerView);
    mp2_->play();
}

void QKplayMovieViewController::moviePlayBackDidFinish(const platform::Notification& notification) {
    stopObservingFinish();
    // After a successful load the flag is already false, so a normal end of the movie stops here
    // and the screen stays as it is.
    if (!observingLoadState_)
        return;
    // Ended before any load state: the stream failed to open.
    stopObservingLoadState();
    core::removeWaitView(view());
    std::string why = notification.userInfo[platform::kMoviePlayerPlaybackErrorKey].text();
    platform::console("movie failed: " + (why.empty() ? std::string("ended before loading") : why));
}

// The flag makes repeated calls harmless, so backToRoot can call both stop methods whatever has
// happened before.
void QKplayMovieViewController::stopObservingLoadState() {
    if (!observingLoadState_)
        return;
    NotificationCenter::defaultCenter().removeObserver(
        this, platform::kMoviePlayerLoadStateDidChangeNotification);
    observingLoadState_ = false;
}

void QKplayMovieViewController::stopObservingFinish() {
    if (!observingFinish_)
        return;
    NotificationCenter::defaultCenter().removeObserver(
        this, platform::kMoviePlayerPlaybackDidFinishNotification);
    observingFinish_ = false;
}

void QKplayMovieViewController::backToRoot() {
    // Observers go first, so nothing the player posts while being released comes back to this
    // screen.
    stopObservingLoadState();
    stopObservingFinish();
    mp2_.reset();
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

bool QKplayMovieViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation) {
    return true;
}

void QKplayMovieViewController::willRotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation, double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    const bool landscape = platform::isLandscape(orientation);
    if (mp2_) {
        mp2_->view()->setFrame(landscape ? platform::Rect{0, -15, view()->bounds().width(), 320}
                                         : platform::Rect{0, 0, 320, view()->bounds().height()});
    }
    // The navigation bar follows the orientation, hidden in landscape and back in portrait,
    // whether or not there is a player.
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(landscape);
    makeTabBarHidden(landscape);
}

void QKplayMovieViewController::makeTabBarHidden(bool) {
    // No tab bar controller encloses this screen: nothing to hide or show.
}

}  // namespace features
