#pragma once
// Animation transactions, as the platform's: begin()/commit() bracket changes of layer
// properties; inside, the duration and timing function of implicit animations can be set,
// actions disabled, and a completion given that runs once every animation added after it (in
// this transaction) has stopped. Outside any begin() the settings apply to an implicit
// transaction that ends when the run loop has finished the current work. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TimingFunction.h"

namespace platform {

class AnimationCompletion;

class Transaction final {
  public:
    static void begin();
    static void commit();

    // 0.25 s unless set in this or an enclosing transaction.
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    static TimingFunction animationTimingFunction();
    static void setAnimationTimingFunction(const TimingFunction& f);
    // Whether property changes of standalone layers skip their implicit animation.
    static bool disableActions();
    static void setDisableActions(bool disable);
    static void setCompletionBlock(std::function<void()> completion);

    // The completions of the open transactions that animations added now belong to.
    static std::vector<std::shared_ptr<AnimationCompletion>> openCompletions();
    // Number of begin() without commit() (the implicit transaction not counted).
    static int depth();
    // Forgets every open transaction (between tests).
    static void reset();
};

}  // namespace platform
