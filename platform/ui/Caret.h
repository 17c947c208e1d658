#pragma once
// The blinking of an editing view's caret on the run loop's clock: shown for half a second,
// hidden for half a second, again and again while it runs. Each edit or caret move restarts it
// shown, so the caret stays in sight while the user types. The owner is told each change of
// visibility (it redraws); it is never told after stop() or once the caret is destroyed.
// Main thread only.

#include <functional>
#include <memory>

namespace platform {

class Timer;

class Caret final {
  public:
    static constexpr double kBlinkPhaseSeconds = 0.5;

    explicit Caret(std::function<void()> visibilityChanged);
    ~Caret();
    Caret(const Caret&) = delete;
    Caret& operator=(const Caret&) = delete;

    // Shows the caret and (re)starts the blinking.
    void start();
    // Hides the caret and stops the blinking.
    void stop();
    // A restart, when running: the caret shows at once and blinks from now.
    void touch();
    bool isRunning() const { return running_; }
    bool isVisible() const { return visible_; }

  private:
    void schedule();
    void setVisible(bool visible);

    std::function<void()> changed_;
    std::shared_ptr<Timer> timer_;
    bool running_ = false;
    bool visible_ = false;
};

}  // namespace platform
