#pragma once
// The video player: one district video, an HLS playlist of the video service, played in the
// platform's movie player under a title bar with the video's title (18 points) and a back
// button. The opener makes it with the title and the playlist address, tells it to prepare
// its player (readyPlayer2, before the screen's view exists) and pushes it.
//
// The waiting overlay shows from the view's load until the player's first load-state change;
// the first known load state puts the player's view on the screen and starts playback. The
// screen hears only its own player. A stream that fails before any load state takes the
// overlay down and says why on the console; after the end of playback the player's view stays
// until the back button, which releases the player (playback stops) and pops the screen. An
// address that is not http or https is not played. In landscape the picture fills the screen
// and the title bar goes (back to portrait to leave). Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class MoviePlayer;
struct Notification;
}  // namespace platform

namespace features {

class QKplayMovieViewController final : public platform::ViewController {
  public:
    static constexpr double kTitleFontSize = 18;

    // initWithContent:url: — the title and the playlist address.
    QKplayMovieViewController(std::string title, std::string url);
    ~QKplayMovieViewController() override;

    // Makes the player and starts preparing it.
    void readyPlayer2();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void moviePlayerLoadStateChanged(const platform::Notification& notification);
    void moviePlayBackDidFinish(const platform::Notification& notification);
    // The back button: releases the player, stops observing it and pops the screen.
    void backToRoot();

    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation) override;
    void willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                          double duration) override;
    // Would hide or show an enclosing tab bar; this screen never stands in one.
    void makeTabBarHidden(bool hidden);

    const std::string& titleStr() const { return titleStr_; }
    const std::string& movieurl() const { return movieurl_; }
    const std::shared_ptr<platform::MoviePlayer>& mp2() const { return mp2_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    bool observesLoadState() const { return observingLoadState_; }
    bool observesPlaybackEnd() const { return observingFinish_; }

  private:
    void stopObservingLoadState();
    void stopObservingFinish();

    std::string titleStr_;
    std::string movieurl_;
    std::shared_ptr<platform::MoviePlayer> mp2_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> backButton_;
    bool observingLoadState_ = false;
    bool observingFinish_ = false;
};

}  // namespace features
