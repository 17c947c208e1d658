#include <memory>

#include "platform/ui/FirstResponder.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The first responder, held weakly so that a view that goes away stops being it.
constexpr int kResignRounds = 4;

std::weak_ptr<View>& stored() {
    static auto* responder = new std::weak_ptr<View>();  // lives for the whole run
    return *responder;
}

}  // namespace

namespace first_responder {

std::shared_ptr<View> current() {
    return stored().lock();
}

View* currentPointer() {
    return current().get();
}

void reset() {
    stored().reset();
}

}  // namespace first_responder

bool View::canBecomeFirstResponder() const {
    return false;
}

bool View::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !windowPointer())
        return false;
    auto self = weak_from_this().lock();
    if (!self)
        return false;
    // The one that resigns may hand first responder to yet another view from its callbacks;
    // that one resigns too (a few rounds at most, so two views cannot pass it back and forth
    // for ever).
    for (int round = 0; round < kResignRounds; ++round) {
        auto previous = first_responder::current();
        if (!previous || previous == self)
            break;
        if (!previous->resignFirstResponder())
            return false;
        if (round + 1 == kResignRounds && first_responder::current())
            return false;
    }
    stored() = self;
    return true;
}

bool View::resignFirstResponder() {
    if (isFirstResponder())
        stored().reset();
    return true;
}

bool View::isFirstResponder() const {
    return first_responder::currentPointer() == this;
}

bool View::endEditing(bool force) {
    auto responder = first_responder::current();
    if (!responder || !responder->isDescendantOfView(this))
        return true;
    if (responder->resignFirstResponder() && !responder->isFirstResponder())
        return true;
    if (!force)
        return false;
    if (responder->isFirstResponder())
        stored().reset();
    return true;
}

}  // namespace platform
