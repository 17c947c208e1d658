/*
 * Toggles a visibility flag from a repeating timer and calls the owner back when the flag really
 * changes.
 */
#include "platform/ui/Caret.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

Caret::Caret(std::function<void()> visibilityChanged) : changed_(std::move(visibilityChanged)) {}

Caret::~Caret() {
    if (timer_)
        timer_->invalidate();
}

void Caret::start() {
    running_ = true;
    setVisible(true);
    schedule();
}

void Caret::stop() {
    running_ = false;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    setVisible(false);
}

void Caret::touch() {
    if (running_)
        start();
}

void Caret::schedule() {
    // The old timer goes first, so that only one toggles the flag. A touch 0.4 s into a phase thus
    // moves the next toggle from 0.5 s to 0.9 s.
    if (timer_)
        timer_->invalidate();
    // The timer does not keep the caret alive; the caret invalidates it when it goes.
    timer_ = Timer::scheduled(kBlinkPhaseSeconds, true, [this](Timer&) { setVisible(!visible_); });
}

void Caret::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (changed_)
        changed_();
}

}  // namespace platform
