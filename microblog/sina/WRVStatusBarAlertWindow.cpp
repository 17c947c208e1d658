/*
 * Shows a line of text in a separate 20-point window that slides between a place above the screen
 * and the top of it. The constructor builds the window and its views; showWithString sets the text
 * and slides the window down, and hide slides it up and gives key status back to the main window.
 * The views can be torn down and built again, so most methods check for a missing label or window,
 * and `displayString_` remembers the text apart from the label.
 */
#include "microblog/sina/WRVStatusBarAlertWindow.h"

#include <mutex>

#include "microblog/sina/MainWindow.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace microblog {

namespace {

// The y of -20 equals the height, so the window lies just above the visible area.
constexpr platform::Rect kAway{0, -20, 320, 20};
constexpr platform::Rect kDown{0, 0, 320, 20};

}  // namespace

// The mutex covers only the creation of the instance, not its use.
WRVStatusBarAlertWindow& WRVStatusBarAlertWindow::getInstance() {
    static std::mutex mutex;
    static WRVStatusBarAlertWindow* instance = nullptr;
    std::lock_guard lock(mutex);
    if (!instance)
        instance = new WRVStatusBarAlertWindow();  // lives for the whole run
    return *instance;
}

WRVStatusBarAlertWindow::WRVStatusBarAlertWindow() {
    setupViewsAndDatas();
}

WRVStatusBarAlertWindow::~WRVStatusBarAlertWindow() {
    removeViewsAndDatas();
}

void WRVStatusBarAlertWindow::setupViewsAndDatas() {
    window_ = std::make_shared<platform::Window>(kAway);
    window_->setTag(kWindowTag);
    window_->setWindowLevel(platform::WindowLevel::Alert);
    window_->setBackgroundColor(platform::Color::black());

    backgroundImage_ = platform::Image::imageNamed("statusbar_background.png");
    // Without the picture the image view gets a null image and the window's black background is
    // left.
    if (backgroundImage_)
        backgroundImage_ = backgroundImage_->stretchableImageWithLeftCapWidth(2, 0);
    backgroundImageView_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 320, 20});
    backgroundImageView_->setImage(backgroundImage_);

    label_ = std::make_shared<platform::Label>(platform::Rect{0, 0, 320, 20});
    label_->setTextAlignment(platform::TextAlignment::Center);
    label_->setTextColor(platform::Color::black());
    label_->setBackgroundColor(platform::Color::clear());
    // A long notice shrinks to fit the 320 points, down to a font size of 5.
    label_->setAdjustsFontSizeToFitWidth(true);
    label_->setMinimumFontSize(5);

    window_->addSubview(backgroundImageView_);
    window_->addSubview(label_);
    window_->makeKeyAndVisible();
}

// Can be called twice, as the window is checked and the resets do nothing on empty pointers. The
// window is hidden before this class lets go of it, because others may still hold it through
// window().
void WRVStatusBarAlertWindow::removeViewsAndDatas() {
    if (window_) {
        window_->setWindowLevel(platform::WindowLevel::Normal);
        window_->setHidden(true);
    }
    backgroundImage_.reset();
    displayString_.clear();
    label_.reset();
    backgroundImageView_.reset();
    window_.reset();
}

std::string WRVStatusBarAlertWindow::displayString() const {
    if (!label_) {
        platform::console("label == nil");
        return {};
    }
    return label_->text();
}

void WRVStatusBarAlertWindow::setDisplayString(std::string_view text) {
    // The stored text alone is not enough: after a rebuild the label is empty while
    // `displayString_` already holds the text, so both must match before the work is skipped.
    if (text == displayString_ && (!label_ || label_->text() == text))
        return;
    displayString_ = std::string(text);
    if (!label_)
        return;
    label_->setText(displayString_);
    window_->setWindowLevel(platform::WindowLevel::Alert);
    // A changed text also makes this window key, which hide() later undoes.
    window_->makeKeyAndVisible();
}

void WRVStatusBarAlertWindow::setBackgroundImage(platform::ImagePtr image) {
    backgroundImage_ = std::move(image);
    if (backgroundImageView_)
        backgroundImageView_->setImage(backgroundImage_);
}

void WRVStatusBarAlertWindow::showWithString(std::string_view text) {
    setDisplayString(text);
    if (window_) {
        window_->setWindowLevel(platform::WindowLevel::Alert);
        // A window already down needs only its new text, so the slide is not started again.
        if (window_->frame().origin.y == 0)
            return;
    } else {
        setupViewsAndDatas();
        // The first call could only store the text, as there was no label yet. This one finds the
        // stored text equal but the new label empty, and so fills the label.
        setDisplayString(text);
    }
    platform::RunLoop::main().cancelPerforms(this, "hide");
    // The animation block holds its own reference, so the window outlives a teardown during the
    // slide.
    auto window = window_;
    platform::View::animate(kSlideSeconds, [window] { window->setFrame(kDown); });
}

// Without a window there is nothing to slide, but the main window is still made key.
void WRVStatusBarAlertWindow::hide() {
    auto window = window_;
    if (window)
        platform::View::animate(kSlideSeconds, [window] { window->setFrame(kAway); });
    // Only the main window becomes key again: another tag-0 window (an alert) must not be
    // brought in front of it.
    if (auto main = mainApplicationWindow())
        main->makeKeyAndVisible();
}

}  // namespace microblog
