/*
 * Runs posted work and timers on one main thread, against a clock that can be real or virtual.
 * Other threads hand work over through a queue guarded by the mutex; the timer map has no lock and
 * belongs to the main thread. A pass first runs the queued work and then takes due timers out of
 * the map one by one, fires them and puts repeating ones back. runOnce, runFor and runUntil drive
 * such passes, while advance moves a virtual clock from deadline to deadline. Callbacks may
 * re-enter the loop, so objects are detached from shared state before foreign code runs or is
 * destroyed.
 */
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The phone platform raises a non-positive repeat interval to a tenth of a millisecond.
constexpr double kMinimumRepeatInterval = 0.0001;
// Deadlines computed by adding intervals may land a rounding error past a window's end.
constexpr double kDueTolerance = 1e-9;
// How often runUntil polls its condition while nothing is posted.
constexpr double kPollSeconds = 0.005;
// advance() stops after this many steps, so a callback that re-posts itself forever at one
// instant cannot hang a test.
constexpr std::uint64_t kMaxAdvanceSteps = 50'000'000;

using RealTime = std::chrono::steady_clock;

double realNow() {
    return std::chrono::duration<double>(RealTime::now().time_since_epoch()).count();
}

}  // namespace

double SteadyClock::now() const {
    return realNow();
}

// ---------------------------------------------------------------------------------------------
// Timer

Timer::Timer(double interval, bool repeats, Callback callback, std::shared_ptr<void> target)
    : interval_(repeats ? std::max(interval, kMinimumRepeatInterval) : std::max(interval, 0.0)),
      repeats_(repeats),
      callback_(std::move(callback)),
      target_(std::move(target)) {
    // A NaN passes through std::max unchanged, and as a deadline it would break the ordering of
    // the timer map.
    if (!std::isfinite(interval_)) {
        interval_ = repeats_ ? kMinimumRepeatInterval : 0.0;
    }
}

std::shared_ptr<Timer> Timer::scheduled(double intervalSeconds, bool repeats, Callback callback,
                                        std::shared_ptr<void> target) {
    auto timer =
        std::make_shared<Timer>(intervalSeconds, repeats, std::move(callback), std::move(target));
    RunLoop::main().schedule(timer);
    return timer;
}

// May be called from inside the timer's own callback. The callback is then still executing, so its
// release is left to fire(), which does it once the outermost call has returned.
void Timer::invalidate() {
    if (!valid_) {
        return;
    }
    // Unscheduling can drop the last outside owner, so this reference keeps the object alive until
    // the method ends.
    auto keepAlive = weak_from_this().lock();
    valid_ = false;
    if (scheduled_) {
        RunLoop::main().unschedule(*this);
    }
    if (firing_ == 0) {
        releaseCallback();
    }
}

void Timer::fire() {
    if (!valid_) {
        return;
    }
    auto keepAlive = weak_from_this().lock();
    // A count rather than a flag, because a callback may fire its own timer again.
    ++firing_;
    if (callback_) {
        callback_(*this);
    }
    --firing_;
    if (!repeats_ && valid_) {
        invalidate();
    }
    // Reached with work to do when the callback invalidated the timer itself, or when a nested
    // fire() ended a one-shot.
    if (!valid_ && firing_ == 0) {
        releaseCallback();
    }
}

void Timer::releaseCallback() {
    // Moved out first: destroying the target may call back into this timer or the loop.
    Callback callback = std::move(callback_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    callback_ = nullptr;
    std::shared_ptr<void> target = std::move(target_);
    target_.reset();
}

// ---------------------------------------------------------------------------------------------
// RunLoop

struct RunLoop::State {
    std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();

    // Main thread only. Ordered by deadline, then by scheduling order.
    using Key = std::pair<double, std::uint64_t>;
    // Each key repeats the timer's fireDate_ and sequence_. Those fields must not change while the
    // timer is in the map, or unschedule can no longer find it.
    std::map<Key, std::shared_ptr<Timer>> timers;
    std::uint64_t nextSequence = 1;

    // Shared with other threads.
    mutable std::mutex mutex;
    std::condition_variable posted;
    // An empty function is not queued, since calling one would throw.
    std::deque<std::function<void()>> work;
    // Shared so that a caller can copy it under the lock and run it afterwards, even if it is
    // replaced meanwhile.
    std::shared_ptr<const std::function<void()>> wakeHandler;
};

RunLoop::RunLoop() : state_(std::make_unique<State>()) {}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    // Never destroyed: timers and posted work may still hold objects when the process exits.
    static RunLoop* const loop = new RunLoop();
    return *loop;
}

void RunLoop::post(std::function<void()> work) {
    if (!work) {
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->work.push_back(std::move(work));
    }
    state_->posted.notify_all();
    // Called after the lock is released, because callWakeHandler takes the same non-recursive
    // mutex.
    callWakeHandler();
}

void RunLoop::callWakeHandler() {
    std::shared_ptr<const std::function<void()>> handler;
    {
        std::lock_guard lock(state_->mutex);
        handler = state_->wakeHandler;
    }
    // Runs without the lock, so the handler may itself call setWakeHandler or hasPostedWork
    // without a deadlock.
    if (handler && *handler) {
        (*handler)();
    }
}

void RunLoop::setWakeHandler(std::function<void()> handler) {
    auto shared =
        handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    std::lock_guard lock(state_->mutex);
    state_->wakeHandler = std::move(shared);
}

// The delayed call is a one-shot timer tagged with the target's address and the selector. The
// address serves for comparison in cancelPerforms and does not keep the target alive.
void RunLoop::performAfterDelay(const void* target, std::string selector, double delaySeconds,
                                std::function<void()> work) {
    auto timer = std::make_shared<Timer>(
        delaySeconds, false,
        [work = std::move(work)](Timer&) {
            if (work) {
                work();
            }
        },
        nullptr);
    timer->isDelayedCall_ = true;
    timer->performTarget_ = target;
    timer->selector_ = std::move(selector);
    schedule(timer);
}

// An empty selector cancels all delayed calls of the target. Matches are collected first because
// invalidate() erases from the map being walked, and releasing a callback may change it further.
void RunLoop::cancelPerforms(const void* target, std::string_view selector) {
    std::vector<std::shared_ptr<Timer>> cancelled;
    for (const auto& [key, timer] : state_->timers) {
        if (timer->isDelayedCall_ && timer->performTarget_ == target &&
            (selector.empty() || timer->selector_ == selector)) {
            cancelled.push_back(timer);
        }
    }
    for (const auto& timer : cancelled) {
        timer->invalidate();
    }
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer) {
    if (!timer || !timer->valid_) {
        return;
    }
    // The old entry must go before fireDate_ changes, as it is found by that value. A rescheduled
    // timer then starts a new grid from the present time.
    if (timer->scheduled_) {
        unschedule(*timer);
    }
    timer->baseDate_ = now();
    timer->periods_ = 1;
    timer->fireDate_ = timer->baseDate_ + timer->interval_;
    insert(timer);
    callWakeHandler();
}

void RunLoop::insert(const std::shared_ptr<Timer>& timer) {
    // A fresh sequence number makes timers with equal deadlines fire in the order they were
    // inserted. It also lets runOnce recognise timers added during its pass.
    timer->sequence_ = state_->nextSequence++;
    timer->scheduled_ = true;
    state_->timers.emplace(State::Key{timer->fireDate_, timer->sequence_}, timer);
}

void RunLoop::unschedule(Timer& timer) {
    auto it = state_->timers.find(State::Key{timer.fireDate_, timer.sequence_});
    timer.scheduled_ = false;
    if (it != state_->timers.end()) {
        // The node (and possibly the timer's last owner) goes when this function returns.
        auto node = state_->timers.extract(it);
    }
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    if (!clock) {
        clock = std::make_shared<SteadyClock>();
    }
    const double oldNow = now();
    const double newNow = clock->now();
    state_->clock = std::move(clock);
    if (state_->timers.empty()) {
        return;
    }
    auto timers = std::move(state_->timers);
    state_->timers.clear();
    for (auto& [key, timer] : timers) {
        // Keeps the remaining time of each timer. If the old clock reads 100 and the new one 5, a
        // timer due at 103 moves by -95 to 8, still 3 seconds ahead. Sequence numbers stay, so
        // ties keep their order.
        const double shift = newNow - oldNow;
        timer->fireDate_ += shift;
        timer->baseDate_ += shift;
        state_->timers.emplace(State::Key{timer->fireDate_, timer->sequence_}, timer);
    }
}

double RunLoop::now() const {
    return state_->clock->now();
}

bool RunLoop::clockIsVirtual() const {
    return dynamic_cast<const VirtualClock*>(state_->clock.get()) != nullptr;
}

bool RunLoop::runPosted() {
    // Only the work queued so far: work posted by this work waits for the next pass.
    std::size_t count;
    {
        std::lock_guard lock(state_->mutex);
        count = state_->work.size();
    }
    bool ran = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::function<void()> work;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->work.empty()) {
                break;  // reset() from inside a piece of work
            }
            // The item leaves the queue under the lock but runs outside it, so it can post more
            // work.
            work = std::move(state_->work.front());
            state_->work.pop_front();
        }
        work();
        ran = true;
    }
    return ran;
}

// Fires at most one timer, the earliest due by `limit` whose sequence is below `sequenceLimit`,
// and tells whether it did. The tolerance matters when small steps add up: ten steps of 0.1 reach
// 0.9999999999999999, and a timer due at 1.0 still fires.
bool RunLoop::fireNextDue(double limit, std::uint64_t sequenceLimit, VirtualClock* moveClock) {
    auto& timers = state_->timers;
    auto it = timers.begin();
    while (it != timers.end() && it->first.first <= limit + kDueTolerance &&
           it->first.second >= sequenceLimit) {
        ++it;
    }
    if (it == timers.end() || it->first.first > limit + kDueTolerance) {
        return false;
    }
    // The timer leaves the map before its callback runs, so the callback can invalidate or
    // reschedule it. The local pointer keeps it alive meanwhile.
    std::shared_ptr<Timer> timer = std::move(it->second);
    timers.erase(it);
    timer->scheduled_ = false;
    // An overdue timer does not turn the clock back.
    if (moveClock && timer->fireDate_ > moveClock->now()) {
        moveClock->set(timer->fireDate_);
    }
    timer->fire();
    // A timer that its callback has rescheduled already has a new deadline and is left alone.
    if (timer->valid_ && timer->repeats_ && !timer->scheduled_) {
        // Next period on the grid; periods already past are skipped (a late timer fires once).
        const double current = now();
        std::uint64_t periods = timer->periods_ + 1;
        // With base 10 and interval 0.5, a timer fired at 11.7 is 3.4 periods along, so it moves
        // to period 4, due at 12.0. Multiplying from the base instead of adding to the last
        // deadline keeps rounding errors from piling up.
        const double behind = (current - timer->baseDate_) / timer->interval_;
        if (behind >= static_cast<double>(periods)) {
            periods = static_cast<std::uint64_t>(std::floor(behind)) + 1;
        }
        timer->periods_ = periods;
        timer->fireDate_ = timer->baseDate_ + static_cast<double>(periods) * timer->interval_;
        insert(timer);
    }
    return true;
}

void RunLoop::advance(double seconds) {
    auto* virtualClock = dynamic_cast<VirtualClock*>(state_->clock.get());
    if (!virtualClock) {
        // A real clock cannot be moved, so this makes a single pass at the current time.
        runOnce();
        return;
    }
    // Held so that a callback replacing the clock cannot free it under us.
    const std::shared_ptr<Clock> holder = state_->clock;
    const double end = virtualClock->now() + std::max(seconds, 0.0);
    const auto noLimit = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t steps = 0;
    // Work posted so far (and the work it posts) runs before time moves to the next timer.
    auto step = [&] {
        bool ran = false;
        while (runPosted()) {
            ran = true;
            if (++steps >= kMaxAdvanceSteps) {
                return false;
            }
        }
        // One timer per step, so that work posted by its callback runs at that timer's time,
        // before the clock moves on.
        ran = fireNextDue(end, noLimit, virtualClock) || ran;
        return ran && ++steps < kMaxAdvanceSteps;
    };
    while (step()) {
    }
    // With a timer repeating every 0.25, advancing 0.6 from its start fires it at 0.25 and 0.5;
    // the clock then still has to move to 0.6.
    if (virtualClock->now() < end) {
        virtualClock->set(end);
    }
    while (step()) {
    }
}

bool RunLoop::runOnce() {
    bool ran = runPosted();
    const double current = now();
    // Timers inserted from here on, including repeating ones put back after firing, wait for the
    // next pass. Without this bound a callback that schedules a zero-delay timer could keep the
    // pass going. Timers scheduled by the posted work above fall below it and may still fire now.
    const std::uint64_t sequenceLimit = state_->nextSequence;
    while (fireNextDue(current, sequenceLimit, nullptr)) {
        ran = true;
    }
    return ran;
}

void RunLoop::waitForPost(double seconds) {
    if (seconds <= 0) {
        return;
    }
    std::unique_lock lock(state_->mutex);
    // The predicate covers work posted before the wait began as well as spurious wake-ups.
    state_->posted.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return !state_->work.empty(); });
}

// The duration is in real seconds even under a virtual clock, and a zero or negative one still
// makes one pass.
void RunLoop::runFor(double seconds) {
    const double deadline = realNow() + std::max(seconds, 0.0);
    for (;;) {
        runOnce();
        double wait = deadline - realNow();
        if (wait <= 0) {
            return;
        }
        // Delays on a virtual clock say nothing about real time, so they do not shorten the wait.
        if (!clockIsVirtual()) {
            if (auto delay = nextTimerDelay()) {
                wait = std::min(wait, *delay);
            }
        }
        waitForPost(wait);
    }
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const double deadline = realNow() + std::max(timeoutSeconds, 0.0);
    for (;;) {
        if (done()) {
            return true;
        }
        runOnce();
        if (done()) {
            return true;
        }
        // The wait is capped because the condition may change without a post to wake the loop.
        double wait = std::min(deadline - realNow(), kPollSeconds);
        if (wait <= 0) {
            return done();
        }
        if (!clockIsVirtual()) {
            if (auto delay = nextTimerDelay()) {
                wait = std::min(wait, *delay);
            }
        }
        waitForPost(wait);
    }
}

// Zero when work is queued or a timer is overdue, nothing when the loop is idle. It reads the
// timer map without a lock, so it belongs on the main thread.
std::optional<double> RunLoop::nextTimerDelay() const {
    if (hasPostedWork()) {
        return 0.0;
    }
    if (state_->timers.empty()) {
        return std::nullopt;
    }
    return std::max(0.0, state_->timers.begin()->first.first - now());
}

bool RunLoop::hasPendingOneShots() const {
    // Delayed calls count too, being one-shot timers; repeating timers do not.
    return std::any_of(state_->timers.begin(), state_->timers.end(),
                       [](const auto& entry) { return !entry.second->repeats_; });
}

bool RunLoop::hasPostedWork() const {
    std::lock_guard lock(state_->mutex);
    return !state_->work.empty();
}

bool RunLoop::isMainThread() const {
    return std::this_thread::get_id() == state_->mainThread;
}

void RunLoop::makeCurrentThreadMain() {
    state_->mainThread = std::this_thread::get_id();
}

void RunLoop::reset() {
    // Releasing targets and work may run destructors that schedule or post again; a few
    // rounds catch those.
    for (int round = 0; round < 8; ++round) {
        // Work, handler and timers move into locals and are released at the end of the round,
        // outside the lock. Destructors that post or schedule then reach the emptied containers,
        // and the next round collects what they added.
        std::deque<std::function<void()>> work;
        std::shared_ptr<const std::function<void()>> handler;
        {
            std::lock_guard lock(state_->mutex);
            work.swap(state_->work);
            handler.swap(state_->wakeHandler);
        }
        auto timers = std::move(state_->timers);
        state_->timers.clear();
        if (work.empty() && timers.empty() && !handler) {
            break;
        }
        for (auto& [key, timer] : timers) {
            // The map no longer holds the timer, so invalidate() has nothing to unschedule.
            timer->scheduled_ = false;
            timer->invalidate();
        }
    }
    state_->clock = std::make_shared<SteadyClock>();
}

}  // namespace platform
