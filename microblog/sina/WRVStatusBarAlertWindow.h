#pragma once
// The one-line notice that slides down over the status bar while a microblog request runs
// ("正在载入，请稍后...") and slides up again when the answer is in. It owns its own window
// (tag 1, alert level, (0, -20, 320, 20) when away, (0, 0, 320, 20) when down); the
// application's windows keep tag 0, and hiding the notice makes the main one key again.
// One shared instance for the whole run. Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Image;
using ImagePtr = std::shared_ptr<const Image>;
class ImageView;
class Label;
class Window;
}  // namespace platform

namespace microblog {

class WRVStatusBarAlertWindow final {
  public:
    static constexpr int kWindowTag = 1;
    static constexpr double kSlideSeconds = 0.6;
    static constexpr const char* kLoadingText = "正在载入，请稍后...";

    static WRVStatusBarAlertWindow& getInstance();

    void showWithString(std::string_view text);
    void hide();

    // The label's text ("label == nil" on the console and nothing without a label).
    std::string displayString() const;
    void setDisplayString(std::string_view text);
    void setBackgroundImage(platform::ImagePtr image);

    void setupViewsAndDatas();
    void removeViewsAndDatas();

    const std::shared_ptr<platform::Window>& window() const { return window_; }
    const std::shared_ptr<platform::Label>& label() const { return label_; }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const {
        return backgroundImageView_;
    }

    WRVStatusBarAlertWindow();
    ~WRVStatusBarAlertWindow();
    WRVStatusBarAlertWindow(const WRVStatusBarAlertWindow&) = delete;
    WRVStatusBarAlertWindow& operator=(const WRVStatusBarAlertWindow&) = delete;

  private:
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<platform::Label> label_;
    platform::ImagePtr backgroundImage_;
    std::shared_ptr<platform::ImageView> backgroundImageView_;
    std::string displayString_;
};

}  // namespace microblog
