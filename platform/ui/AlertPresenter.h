#pragma once
// The process's alert queue behind AlertView: which alert is on screen, which wait, the
// alert-level window that shows them and the record of every alert shown. AlertView is its
// only user. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/ui/AlertView.h"

namespace platform {

class Window;

class AlertPresenter final {
  public:
    static AlertPresenter& shared();

    // Records the alert and shows it, or queues it behind the one on screen.
    void show(const std::shared_ptr<AlertView>& alert);
    // Begins the dismissal of the alert on screen, or takes a waiting one off the queue.
    void dismiss(AlertView& alert, int buttonIndex, bool animated);

    bool isOnScreen(const AlertView& alert) const;
    bool isQueued(const AlertView& alert) const;
    std::shared_ptr<AlertView> onScreen() const;
    std::vector<std::shared_ptr<AlertView>> pending() const;
    std::vector<AlertRecord> records() const { return {records_.begin(), records_.end()}; }
    // The window that shows alerts while any is up.
    std::shared_ptr<Window> window() const { return window_; }
    void reset();

    AlertPresenter(const AlertPresenter&) = delete;
    AlertPresenter& operator=(const AlertPresenter&) = delete;

  private:
    AlertPresenter() = default;
    void present(const std::shared_ptr<AlertView>& alert);
    void finishDismissal(const std::shared_ptr<AlertView>& alert, int buttonIndex);
    void showNextOrClose();
    AlertRecord* recordOf(const AlertView& alert);

    std::shared_ptr<AlertView> current_;
    std::deque<std::shared_ptr<AlertView>> queue_;
    std::shared_ptr<Window> window_;
    std::weak_ptr<Window> previousKeyWindow_;
    std::deque<AlertRecord> records_;
    std::uint64_t nextSerial_ = 1;
    int finishing_ = 0;             // inside a didDismiss: new alerts wait their turn
    std::uint64_t generation_ = 0;  // bumped by reset(), so stale fade-outs do nothing
};

}  // namespace platform
