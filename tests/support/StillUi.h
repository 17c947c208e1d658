#pragma once
// A clean view layer with animations off, for screen tests that run the real run loop: no
// tracked animations, open transactions or queued transitions, a reset application object and
// no alerts on record. Header-only, so only tests that link platform_ui use it.

#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/View.h"

namespace testing_support {

inline void resetStillUi() {
    platform::Animator::shared().reset();
    platform::Transaction::reset();
    platform::TransitionQueue::shared().reset();
    platform::View::setAnimationsEnabled(false);
    platform::Application::shared().reset();
    platform::AlertView::resetAlerts();
}

}  // namespace testing_support
