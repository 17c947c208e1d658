#pragma once
// The optional delegate of a gesture recognizer: it may refuse that the recognizer begins,
// allow it to recognize together with another one, and keep touches away from it. Every
// operation is optional; the defaults answer as if there were no delegate.

namespace platform {

class GestureRecognizer;
struct Touch;

class GestureRecognizerDelegate {
  public:
    virtual ~GestureRecognizerDelegate() = default;

    // Asked when the recognizer is about to leave the possible state (begin, or recognize a
    // discrete gesture); false makes it fail instead.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    // Whether `recognizer` and `other` may recognize at the same time. Asked of both
    // recognizers' delegates; one yes is enough.
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& /*recognizer*/,
                                                                GestureRecognizer& /*other*/) {
        return false;
    }
    // Asked before the recognizer sees a new touch; false keeps that touch away from it.
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) {
        return true;
    }
};

}  // namespace platform
