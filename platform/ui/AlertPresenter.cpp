/*
 * Runs alerts one at a time through a single shared window. An alert goes from show() to the queue
 * or straight to present(), then through dismiss() and finishDismissal(), which brings up the next
 * one or closes the window. Delegates are called in the middle of these steps and may call back
 * in, so state is updated before each call and checked again where it matters. The records are
 * kept apart from the alerts and matched to them by serial number.
 */
#include "platform/ui/AlertPresenter.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr std::size_t kMaxRecords = 500;
const Color kDimColor = Color::rgba(0, 0, 0, 0.4);

}  // namespace

AlertPresenter& AlertPresenter::shared() {
    static AlertPresenter* presenter = new AlertPresenter();  // never destroyed
    return *presenter;
}

// Null once the record has been trimmed, so callers test the result. The pointer leads into
// records_ and must not be kept across a delegate call, where a new show() can drop the oldest
// record.
AlertRecord* AlertPresenter::recordOf(const AlertView& alert) {
    for (auto& r : records_) {
        if (r.serial == alert.serial_)
            return &r;
    }
    return nullptr;
}

bool AlertPresenter::isOnScreen(const AlertView& alert) const {
    return current_.get() == &alert;
}

bool AlertPresenter::isQueued(const AlertView& alert) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const auto& a) { return a.get() == &alert; });
}

std::shared_ptr<AlertView> AlertPresenter::onScreen() const {
    return current_;
}

std::vector<std::shared_ptr<AlertView>> AlertPresenter::pending() const {
    return {queue_.begin(), queue_.end()};
}

void AlertPresenter::show(const std::shared_ptr<AlertView>& alert) {
    if (!alert || isOnScreen(*alert) || isQueued(*alert))
        return;
    // An alert shown again after its dismissal gets a new serial, and with it a record of its own.
    alert->serial_ = nextSerial_++;
    alert->dismissing_ = false;
    AlertRecord record;
    record.serial = alert->serial_;
    record.title = alert->title();
    record.message = alert->message();
    record.buttonTitles = alert->buttonTitles();
    record.cancelButtonIndex = alert->cancelButtonIndex();
    records_.push_back(std::move(record));
    if (records_.size() > kMaxRecords)
        records_.pop_front();
    // A non-empty queue also makes the alert wait, so that it cannot overtake those already there.
    if (current_ || finishing_ > 0 || !queue_.empty()) {
        queue_.push_back(alert);
        return;
    }
    present(alert);
}

void AlertPresenter::present(const std::shared_ptr<AlertView>& alert) {
    // Set before the delegate hears of it, so that a show() from willPresentAlertView queues
    // instead of presenting a second alert.
    current_ = alert;
    if (AlertRecord* r = recordOf(*alert))
        r->state = AlertState::Visible;
    if (auto d = alert->delegate())
        d->willPresentAlertView(*alert);
    if (current_ != alert)
        return;  // the delegate dismissed it already
    // The window is reused from one alert to the next. The app's key window is therefore noted
    // only when the window is created, before the alert window takes its place.
    if (!window_) {
        auto& app = Application::shared();
        auto key = app.keyWindow();
        previousKeyWindow_ = key;
        window_ = std::make_shared<Window>(Screen::main().bounds());
        window_->setWindowLevel(WindowLevel::Alert);
        window_->setBackgroundColor(kDimColor);
        window_->setOpaque(false);
    }
    View::performWithoutAnimation([&] {
        // An earlier fade-out leaves the alpha at 0, which would make an alert that is shown again
        // invisible.
        alert->setAlpha(1);
        alert->prepareForPresentation(window_->bounds());
    });
    window_->addSubview(alert);
    window_->makeKeyAndVisible();
    if (auto d = alert->delegate())
        d->didPresentAlertView(*alert);
}

void AlertPresenter::dismiss(AlertView& alert, int buttonIndex, bool animated) {
    if (isQueued(alert)) {
        auto keep = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const auto& a) { return a.get() == &alert; });
        // The queue's reference goes away with the erase; this one keeps the alert alive through
        // both callbacks.
        std::shared_ptr<AlertView> held = *keep;
        queue_.erase(keep);
        if (AlertRecord* r = recordOf(alert)) {
            r->state = AlertState::Dismissed;
            r->dismissedButtonIndex = buttonIndex;
        }
        // A waiting alert has nothing to fade, so both calls follow at once and the alert on
        // screen is not touched.
        if (auto d = held->delegate()) {
            d->alertViewWillDismissWithButtonIndex(*held, buttonIndex);
            d->alertViewDidDismissWithButtonIndex(*held, buttonIndex);
        }
        return;
    }
    if (!isOnScreen(alert) || alert.dismissing_)
        return;
    std::shared_ptr<AlertView> held = current_;
    // Makes further dismiss() calls during the fade do nothing, so the first button index stands.
    held->dismissing_ = true;
    if (AlertRecord* r = recordOf(alert)) {
        r->state = AlertState::Dismissed;
        r->dismissedButtonIndex = buttonIndex;
    }
    if (auto d = held->delegate())
        d->alertViewWillDismissWithButtonIndex(*held, buttonIndex);
    if (!animated) {
        finishDismissal(held, buttonIndex);
        return;
    }
    // Comparing alerts is not enough: after a reset() during the fade the same alert may be shown
    // again and be current_ once more. The old completion would then take it down, but its
    // generation no longer matches.
    std::uint64_t generation = generation_;
    // The completion holds the alert weakly: the animation lives on the alert's own layer.
    std::weak_ptr<AlertView> weak = held;
    View::animate(
        AlertView::kFadeSeconds, [&] { held->setAlpha(0); },
        [this, weak, buttonIndex, generation](bool) {
            auto alert = weak.lock();
            if (alert && generation == generation_)
                finishDismissal(alert, buttonIndex);
        });
}

void AlertPresenter::finishDismissal(const std::shared_ptr<AlertView>& alert, int buttonIndex) {
    if (current_ != alert)
        return;
    alert->removeFromSuperview();
    current_.reset();
    // A show() from didDismiss only queues while this is above zero. If B waits and the delegate
    // of A shows C, B still comes up first; with nothing waiting, C follows in the same window.
    ++finishing_;
    if (auto d = alert->delegate())
        d->alertViewDidDismissWithButtonIndex(*alert, buttonIndex);
    --finishing_;
    showNextOrClose();
}

void AlertPresenter::showNextOrClose() {
    if (current_ || finishing_ > 0)
        return;
    if (!queue_.empty()) {
        auto next = queue_.front();
        queue_.pop_front();
        present(next);
        return;
    }
    if (!window_)
        return;
    window_->setHidden(true);
    window_.reset();
    // Key status goes back only to a window that still exists and is not hidden.
    if (auto previous = previousKeyWindow_.lock(); previous && !previous->isHidden())
        previous->makeKeyWindow();
    previousKeyWindow_.reset();
}

void AlertPresenter::reset() {
    // Raised and not set back to its start, so that fades begun before the reset stay out of date.
    // Delegates are not told about alerts removed here.
    ++generation_;
    if (current_)
        current_->removeFromSuperview();
    current_.reset();
    queue_.clear();
    if (window_)
        window_->setHidden(true);
    window_.reset();
    previousKeyWindow_.reset();
    records_.clear();
    nextSerial_ = 1;
    finishing_ = 0;
}

}  // namespace platform
