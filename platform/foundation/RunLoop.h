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
//
// Callbacks may invalidate timers, schedule new ones and cancel delayed calls re-entrantly; a
// timer invalidated while another callback runs never fires afterwards. A timer's callback and
// target are released only after the callback returns, so nothing is destroyed inside its own
// handler. Outside advance(), a real or virtual clock fires a late repeating timer once and
// moves it to its next period after the current time, as the phone platform does.

#include <cstdint>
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
    void releaseCallback();

    double interval_;
    bool repeats_;
    Callback callback_;
    std::shared_ptr<void> target_;
    double fireDate_ = 0;
    bool valid_ = true;

    // Scheduling bookkeeping (main thread): the key in the loop's table and the period grid.
    bool scheduled_ = false;
    std::uint64_t sequence_ = 0;
    double baseDate_ = 0;
    std::uint64_t periods_ = 0;
    int firing_ = 0;
    // Delayed calls: the identity and selector they are cancelled by.
    bool isDelayedCall_ = false;
    const void* performTarget_ = nullptr;
    std::string selector_;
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
    // Runs the loop in real time (sleeping until work or a timer) for `seconds`. With a
    // VirtualClock installed only posted work runs: virtual time moves only by advance().
    void runFor(double seconds);
    // Runs until `done` answers true or `timeoutSeconds` (real time) pass; answers `done()`.
    // `done` is also polled every few milliseconds, so it may watch other threads' state.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

    // For a host's own main loop: seconds until the next timer (0 when work is ready, nullopt
    // when nothing is scheduled), and a handler called from any thread when work is posted.
    std::optional<double> nextTimerDelay() const;
    // The handler is also called (on the main thread) when a timer is scheduled, so the host
    // can re-arm its own timeout. Pass an empty function to remove it.
    void setWakeHandler(std::function<void()> handler);

    // Pending one-shot timers and delayed calls (for "wait until idle").
    bool hasPendingOneShots() const;
    // Posted work not yet run.
    bool hasPostedWork() const;
    bool isMainThread() const;
    // Makes the calling thread the main thread (by default the one that first called main()).
    void makeCurrentThreadMain();

    // Drops every timer, delayed call, posted work and the wake handler, and installs a fresh
    // SteadyClock (between tests). Timers are invalidated, so their targets are released.
    void reset();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

  private:
    RunLoop();
    ~RunLoop();
    friend class Timer;
    void schedule(const std::shared_ptr<Timer>& timer);
    void unschedule(Timer& timer);
    void insert(const std::shared_ptr<Timer>& timer);
    bool runPosted();
    // Fires the earliest timer due by `limit` that was scheduled before `sequenceLimit`; with
    // `moveClock` the virtual clock is first set to its deadline.
    bool fireNextDue(double limit, std::uint64_t sequenceLimit, VirtualClock* moveClock);
    void callWakeHandler();
    void waitForPost(double seconds);
    bool clockIsVirtual() const;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
