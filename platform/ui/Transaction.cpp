/*
 * Keeps the open transactions as a stack of frames, innermost last. Setters write into the
 * innermost frame through writableFrame, while getters search from the innermost outwards and end
 * at a default. Closing a frame, by commit or by the posted run loop work, seals its completion so
 * that it takes no further animations.
 */
#include "platform/ui/Transaction.h"

#include <cstdint>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationCompletion.h"

namespace platform {

namespace {

// An unset optional means the frame says nothing about that setting, so an enclosing frame
// decides.
struct Frame {
    bool implicit = false;
    std::optional<double> duration;
    std::optional<TimingFunction> timing;
    std::optional<bool> disableActions;
    std::shared_ptr<AnimationCompletion> completion;
};

struct Stack {
    std::vector<Frame> frames;
    std::uint64_t generation = 0;  // bumps on reset, so a posted implicit commit goes stale
};

Stack& stack() {
    static Stack s;
    return s;
}

void closeFrame(Frame& f) {
    if (f.completion)
        f.completion->seal();
}

// The innermost frame to write settings into: the open explicit one, else the implicit one,
// made on demand and closed after the current run loop work.
Frame& writableFrame() {
    auto& s = stack();
    if (!s.frames.empty())
        return s.frames.back();
    Frame f;
    f.implicit = true;
    s.frames.push_back(std::move(f));
    // An implicit frame is only made on an empty stack, so it sits at the front even when explicit
    // frames were opened above it later. The generation is captured by value: after a reset the
    // numbers differ and the work leaves newer frames alone.
    RunLoop::main().post([generation = s.generation] {
        auto& st = stack();
        if (st.generation != generation)
            return;
        if (!st.frames.empty() && st.frames.front().implicit) {
            Frame done = std::move(st.frames.front());
            st.frames.erase(st.frames.begin());
            closeFrame(done);
        }
    });
    return s.frames.back();
}

// With 1.0 set in the outer frame and nothing in the inner one, the inner reads 1.0; an explicit 0
// or false still counts as set and wins.
template <class T>
std::optional<T> lookUp(std::optional<T> Frame::*field) {
    auto& frames = stack().frames;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (((*it).*field).has_value())
            return (*it).*field;
    }
    return std::nullopt;
}

}  // namespace

void Transaction::begin() {
    stack().frames.push_back(Frame{});
}

void Transaction::commit() {
    auto& frames = stack().frames;
    // An unmatched commit does nothing, and the implicit frame is left to its posted work.
    if (frames.empty() || frames.back().implicit)
        return;
    // The frame leaves the stack before sealing, so whatever sealing sets off already sees the
    // enclosing transaction.
    Frame f = std::move(frames.back());
    frames.pop_back();
    closeFrame(f);
}

double Transaction::animationDuration() {
    return lookUp(&Frame::duration).value_or(0.25);
}
void Transaction::setAnimationDuration(double seconds) {
    writableFrame().duration = seconds;
}

TimingFunction Transaction::animationTimingFunction() {
    return lookUp(&Frame::timing).value_or(TimingFunction::defaultCurve());
}
void Transaction::setAnimationTimingFunction(const TimingFunction& f) {
    writableFrame().timing = f;
}

bool Transaction::disableActions() {
    return lookUp(&Frame::disableActions).value_or(false);
}
void Transaction::setDisableActions(bool disable) {
    writableFrame().disableActions = disable;
}

void Transaction::setCompletionBlock(std::function<void()> completion) {
    Frame& f = writableFrame();
    if (f.completion)
        f.completion->seal();  // the earlier block keeps the animations it had
    f.completion = std::make_shared<AnimationCompletion>([c = std::move(completion)](bool) {
        if (c)
            c();
    });
}

std::vector<std::shared_ptr<AnimationCompletion>> Transaction::openCompletions() {
    std::vector<std::shared_ptr<AnimationCompletion>> out;
    for (auto& f : stack().frames) {
        if (f.completion)
            out.push_back(f.completion);
    }
    return out;
}

int Transaction::depth() {
    int n = 0;
    for (auto& f : stack().frames)
        n += f.implicit ? 0 : 1;
    return n;
}

void Transaction::reset() {
    auto& s = stack();
    s.frames.clear();
    ++s.generation;
}

}  // namespace platform
