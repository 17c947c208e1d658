// View animation blocks: the action a view's layer gets for a property change.

#include <limits>
#include <vector>

#include "platform/ui/AnimationCompletion.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// One animate() call while its changes run. The completion group is shared between the block and
// each LayerAction made from it, so it can outlive the block's place on the stack.
struct Block {
    double duration;
    double delay;
    AnimationOptions options;
    std::shared_ptr<AnimationCompletion> completion;
};

struct State {
    // A stack, since an animations function may itself call animate(); the back is the innermost
    // block.
    std::vector<Block> blocks;
    bool enabled = true;
};

State& state() {
    static State s;
    return s;
}

bool animatesKey(std::string_view key) {
    return key == "position" || key == "bounds" || key == "transform" || key == "opacity" ||
           key == "backgroundColor" || key == "contentsCenter";
}

TimingFunction timingOf(AnimationOptions options) {
    switch (curveOf(options)) {
        case AnimationCurve::EaseIn:
            return TimingFunction::easeIn();
        case AnimationCurve::EaseOut:
            return TimingFunction::easeOut();
        case AnimationCurve::Linear:
            return TimingFunction::linear();
        case AnimationCurve::EaseInOut:
            break;
    }
    return TimingFunction::easeInEaseOut();
}

std::shared_ptr<AnimationCompletion> makeCompletion(std::function<void(bool)> completion) {
    return std::make_shared<AnimationCompletion>(std::move(completion));
}

}  // namespace

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOptions::None, animations, std::move(completion));
}

void View::animate(double duration, double delay, AnimationOptions options,
                   const std::function<void()>& animations, std::function<void(bool)> completion) {
    auto group = makeCompletion(std::move(completion));
    // Must come before the changes run: actionForLayer reads the top block while the setters
    // inside animations() execute.
    state().blocks.push_back({duration, delay, options, group});
    if (animations)
        animations();
    state().blocks.pop_back();
    // Sealed after the pop, when no further action can join the group.
    group->seal();
}

void View::transition(const std::shared_ptr<View>&, double, AnimationOptions,
                      const std::function<void()>& animations,
                      std::function<void(bool)> completion) {
    if (animations)
        performWithoutAnimation(animations);
    makeCompletion(std::move(completion))->seal();
}

void View::setAnimationsEnabled(bool enabled) {
    state().enabled = enabled;
}
bool View::areAnimationsEnabled() {
    return state().enabled;
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
    // Putting back the earlier value, rather than true, keeps animations off after a nested call
    // or when the app had switched them off.
    bool was = state().enabled;
    state().enabled = false;
    if (changes)
        changes();
    state().enabled = was;
}

std::optional<LayerAction> View::actionForLayer(Layer&, std::string_view keyPath) {
    const State& s = state();
    if (s.blocks.empty() || !s.enabled || !animatesKey(keyPath))
        return std::nullopt;
    // Only the innermost block counts: a nested block of duration 0 leaves its changes unanimated
    // even inside one of 0.3 seconds.
    const Block& b = s.blocks.back();
    // Written as a negation so that a NaN duration is turned away too.
    if (!(b.duration > 0))
        return std::nullopt;
    LayerAction action;
    action.duration = b.duration;
    action.delay = b.delay;
    action.timing = timingOf(b.options);
    action.fromPresentation = hasOption(b.options, AnimationOptions::BeginFromCurrentState);
    // The model value is already the new one during a delay; Backwards shows the starting value
    // until the animation begins, where otherwise the end state would appear first.
    action.fillMode = b.delay > 0 ? FillMode::Backwards : FillMode::Removed;
    if (hasOption(b.options, AnimationOptions::Repeat)) {
        action.repeatCount = std::numeric_limits<double>::infinity();
    }
    action.autoreverses = hasOption(b.options, AnimationOptions::Autoreverse);
    action.completion = b.completion;
    return action;
}

}  // namespace platform
