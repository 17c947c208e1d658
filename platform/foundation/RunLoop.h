#pragma once
// The main run loop: one per process, owned by the main thread.
//
// Work reaches the main thread in two ways: posted closures (from any thread, in post order)
// and timers (one-shot or repeating, by the loop's clock). Delayed calls are one-shot timers
// that carry a target identity and a selector name so they can be cancelled as the phone
// platform's "cancel previous perform requests" does.
//
// The clock is replaceable: tests install a VirtualClock and call advance(), which fires every
// timer that falls due, in deadline order, exactly at its deadline (a repeating timer fires
// once per period passed). The desktop host drives a real clock from the GLib main loop with
// nextTimerDelay() and the wake handler. Everything except post() and wake-related calls is
// main-thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Monotonic seconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double now() const override;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double start = 0) : now_(start) {}
    double now() const override { return now_; }
    void set(double t) { now_ = t; }

private:
    double now_;
};

class RunLoop;

// A scheduled timer. The loop keeps a scheduled timer (and the target it was given) alive
// until it is invalidated or, for a one-shot timer, until it has fired.
class Timer final : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules on the main loop. `target` is kept alive until the timer is invalidated.
    static std::shared_ptr<Timer> scheduled(double intervalSeconds, bool repeats, Callback callback,
                                            std::shared_ptr<void> target = nullptr);

    void invalidate();
    bool isValid() const { return valid_; }
    void fire();  // runs the callback now; a one-shot timer is then invalidated
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    double fireDate() const { return fireDate_; }

    Timer(double interval, bool repeats, Callback callback, std::shared_ptr<void> target);

private:
    friend class RunLoop;
    double interval_;
    bool repeats_;
    Callback callback_;
    std::shared_ptr<void> target_;
    double fireDate_ = 0;
    bool valid_ = true;
};

class RunLoop {
public:
    static RunLoop& main();

    // Thread-safe: queues work for the main thread and wakes the loop.
    void post(std::function<void()> work);

    // A delayed call on the main thread after `delaySeconds`, cancellable by target and selector.
    void performAfterDelay(const void* target, std::string selector, double delaySeconds,
                           std::function<void()> work);
    // Cancels pending delayed calls of `target`; an empty selector cancels all of them.
    void cancelPerforms(const void* target, std::string_view selector = {});

    // Clock. Installing a clock (tests: a VirtualClock) keeps pending timers' remaining delays.
    void setClock(std::shared_ptr<Clock> clock);
    double now() const;
    // With a VirtualClock installed: moves time forward, running posted work and every timer
    // that falls due on the way, each at its own deadline.
    void advance(double seconds);

    // Runs posted work that is ready and the timers that are due; answers whether anything ran.
    bool runOnce();
    // Runs the loop in real time (sleeping until work or a timer) for `seconds`.
    void runFor(double seconds);
    // Runs until `done` answers true or `timeoutSeconds` pass; answers `done()`.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

    // For a host's own main loop: seconds until the next timer (0 when work is ready, nullopt
    // when nothing is scheduled), and a handler called from any thread when work is posted.
    std::optional<double> nextTimerDelay() const;
    void setWakeHandler(std::function<void()> handler);

    // Pending one-shot timers and delayed calls (for "wait until idle").
    bool hasPendingOneShots() const;
    bool isMainThread() const;

    // Drops every timer, delayed call and posted work (between tests).
    void reset();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    RunLoop();
    ~RunLoop();
    friend class Timer;
    void schedule(const std::shared_ptr<Timer>& timer);
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
