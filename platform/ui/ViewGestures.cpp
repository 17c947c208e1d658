/*
 * Keeps a view's list of gesture recognizers in step with each recognizer's link back to its view.
 * Adding takes the recognizer from its former view first, so it sits in one view's list at a time.
 */
#include <algorithm>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer)
        return;
    auto owner = recognizer->view();
    if (owner.get() == this)
        return;
    if (owner)
        owner->removeGestureRecognizer(recognizer.get());
    gestureRecognizers_.push_back(recognizer);
    recognizer->attach(weak_from_this().lock());
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                           [recognizer](auto& g) { return g.get() == recognizer; });
    if (it == gestureRecognizers_.end())
        return;
    // The list may hold the last reference, so this copy keeps the recognizer alive until detach()
    // has run.
    auto keep = *it;
    gestureRecognizers_.erase(it);
    keep->detach();
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer&) {
    return true;
}

bool View::scrollWheel(const ScrollWheelEvent&) {
    return false;
}

}  // namespace platform
