/*
 * Drives the main run loop through its timers, delayed calls and posted work, and checks what
 * runs, when and in which order. Most tests run on a virtual clock that moves only when told to,
 * so firing times can be compared exactly; the last group uses real time. Callbacks write into
 * locals of the test or into the fixture, so whatever is still scheduled must be gone before those
 * are destroyed. The loop is one shared object, which is why state left by one test could reach
 * the next.
 */
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunLoopFixture.h"

using platform::RunLoop;
using platform::Timer;

namespace {

struct Firing {
    // Equality compares the time exactly, without tolerance. Expected times should therefore be
    // values the clock reaches without rounding, such as 0.75 or 1.5.
    std::string name;
    double at;
    bool operator==(const Firing&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Firing.
void PrintTo(const Firing& f, std::ostream* os) {
    *os << f.name << "@" << f.at;
}

}  // namespace

class TimerTest : public RunLoopTest {
  protected:
    std::vector<Firing> fired;

    // Schedules a timer that logs its name and the loop's time at each firing. The name is copied
    // because the callback outlives this call, and the fixture must outlive the timer. Callers may
    // drop the returned pointer: a scheduled timer runs without it.
    std::shared_ptr<Timer> record(const std::string& name, double interval, bool repeats) {
        return Timer::scheduled(interval, repeats, [this, name](Timer&) {
            fired.push_back({name, now()});
        });
    }
};

TEST_F(TimerTest, OneAdvanceFiresEveryDueTimerAtItsDeadlineInDeadlineOrder) {
    record("late", 2.0, false);
    record("repeat", 0.75, true);
    record("early", 0.5, false);
    record("tie-first", 1.5, false);
    record("tie-second", 1.5, false);
    record("beyond", 3.5, false);

    // At 0.75 "repeat" gets its next deadline, 1.5, later than the two ties were scheduled, so it
    // follows them there. A deadline equal to the end of the window still fires, as "repeat" does
    // at 3.0, while "beyond" stays pending.
    advance(3.0);

    // Ties go by scheduling order; a repeating timer counts as rescheduled when it fires.
    const std::vector<Firing> expected = {
        {"early", 0.5},  {"repeat", 0.75}, {"tie-first", 1.5}, {"tie-second", 1.5},
        {"repeat", 1.5}, {"late", 2.0},    {"repeat", 2.25},   {"repeat", 3.0},
    };
    EXPECT_EQ(fired, expected);
    EXPECT_DOUBLE_EQ(now(), 3.0);
}

TEST_F(TimerTest, RepeatingTimerFiresOncePerPeriodPassed) {
    struct Case {
        double interval;
        double advanceBy;
        int steps;
        int expected;
    };
    // Neither 0.001 nor 0.1 is exact in binary, so the first two rows also show that rounding
    // neither loses nor adds a firing. In the last row the window closes just before the first
    // deadline.
    const Case cases[] = {
        {0.001, 1.0, 1, 1000},   // the newspaper stopwatch
        {0.001, 0.1, 10, 1000},  // the same second in ten steps
        {0.12, 1.2, 1, 10},      // GIF frames
        {60, 180, 1, 3},         // unread count
        {60, 59.999, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " x " << c.steps << " x " << c.advanceBy);
        int count = 0;
        auto timer = Timer::scheduled(c.interval, true, [&](Timer&) { ++count; });
        for (int i = 0; i < c.steps; ++i) {
            advance(c.advanceBy);
        }
        EXPECT_EQ(count, c.expected);
        EXPECT_TRUE(timer->isValid());
        // The callback refers to this round's count. A timer left running would fire during the
        // next round and write to a variable that is gone.
        timer->invalidate();
    }
}

TEST_F(TimerTest, FireNowRunsAtOnceAndKeepsTheRepeatingSchedule) {
    auto repeating = record("gif", 0.12, true);
    repeating->fire();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (Firing{"gif", 0.0}));
    advance(0.12);
    // The firing by hand was an extra one: the regular firing at 0.12 still comes and makes two.
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_DOUBLE_EQ(fired[1].at, 0.12);

    auto oneShot = record("once", 1.0, false);
    oneShot->fire();
    // Firing a one-shot by hand uses it up. The repeating timer is still scheduled at this point,
    // so the check below also shows that it doesn't count as a pending one-shot.
    EXPECT_FALSE(oneShot->isValid());
    EXPECT_FALSE(RunLoop::main().hasPendingOneShots());
    advance(2.0);
    EXPECT_EQ(std::count_if(fired.begin(), fired.end(), [](auto& f) { return f.name == "once"; }),
              1);
}

TEST_F(TimerTest, ScheduledTimerKeepsItsTargetAliveUntilInvalidated) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> watch = target;
    // Moving the pointer in leaves the timer as the only owner, so the weak pointer tells when the
    // timer lets go.
    auto timer = Timer::scheduled(
        1.0, true, [](Timer&) {}, std::move(target));
    advance(5);
    EXPECT_FALSE(watch.expired());
    timer->invalidate();
    EXPECT_TRUE(watch.expired());

    // A one-shot timer lets its target go once it has fired, even if nobody holds the timer.
    auto other = std::make_shared<int>(8);
    std::weak_ptr<int> otherWatch = other;
    Timer::scheduled(
        1.0, false, [](Timer&) {}, std::move(other));
    // Half of the delay: the target must still be held. The next half reaches the deadline and
    // frees it.
    advance(0.5);
    EXPECT_FALSE(otherWatch.expired());
    advance(0.5);
    EXPECT_TRUE(otherWatch.expired());
}

TEST_F(TimerTest, TargetIsReleasedOnlyAfterTheCallbackThatInvalidatesReturns) {
    // Clears a flag when destroyed, which lets the callback see whether its target still exists.
    // The flag is declared before the target and so outlives it.
    struct Target {
        explicit Target(bool* flag) : alive(flag) {}
        ~Target() { *alive = false; }
        bool* alive;
    };
    bool alive = true;
    bool aliveAfterInvalidate = false;
    auto target = std::make_shared<Target>(&alive);
    Timer::scheduled(
        1.0, true,
        [&](Timer& t) {
            // If the target died at this call, the rest of a callback that works on it would use
            // freed memory.
            t.invalidate();
            aliveAfterInvalidate = alive;
        },
        std::move(target));
    advance(1.0);
    EXPECT_TRUE(aliveAfterInvalidate);
    EXPECT_FALSE(alive);
}

TEST_F(TimerTest, CallbacksChangeTimersReentrantly) {
    std::shared_ptr<Timer> victim = record("victim", 1.0, false);
    std::shared_ptr<Timer> repeatVictim = record("repeat-victim", 0.5, true);
    // Scheduled before "repeat-victim" gets its second deadline at 0.5, so this callback comes
    // first at 1.0 and can stop it.
    Timer::scheduled(1.0, false, [&](Timer&) {
        fired.push_back({"killer", now()});
        victim->invalidate();          // due at the same instant but scheduled earlier: has run
        repeatVictim->invalidate();    // due at this same instant, after this callback
        record("child", 0.25, false);  // falls inside the window: runs in this advance
        // A delay of zero is due at the current instant but queues behind what is already waiting
        // there: "self-stop" runs at 1.0 before "zero" does.
        Timer::scheduled(0, false, [&](Timer&) { fired.push_back({"zero", now()}); });
    });
    record("self-stop", 0.5, true);
    Timer::scheduled(0.6, true, [&](Timer& t) {
        fired.push_back({"stopper", now()});
        t.invalidate();
    });

    advance(3);

    // "stopper" appears once because it cancels itself at 0.6; "self-stop" is a plain repeating
    // timer and goes on to 3.0.
    const std::vector<Firing> expected = {
        {"repeat-victim", 0.5}, {"self-stop", 0.5}, {"stopper", 0.6},   {"victim", 1.0},
        {"killer", 1.0},        {"self-stop", 1.0}, {"zero", 1.0},      {"child", 1.25},
        {"self-stop", 1.5},     {"self-stop", 2.0}, {"self-stop", 2.5}, {"self-stop", 3.0},
    };
    EXPECT_EQ(fired, expected);
}

TEST_F(TimerTest, TimerInvalidatedByAnEarlierCallbackAtTheSameInstantNeverFires) {
    std::shared_ptr<Timer> second;
    // Captures the variable by reference, because the second timer doesn't exist yet. The order of
    // scheduling matters: the other way round, "second" would fire before it could be cancelled.
    Timer::scheduled(1.0, false, [&](Timer&) { second->invalidate(); });
    second = record("second", 1.0, false);
    advance(10);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(second->isValid());
}

TEST_F(TimerTest, InstallingAClockKeepsRemainingDelays) {
    advance(10);
    record("one-shot", 2.0, false);
    advance(0.5);
    // The timer was set at 10 for 12 and the time is now 10.5, so 1.5 remain. On a clock that
    // reads 100 the deadline must become 101.5.
    auto later = std::make_shared<platform::VirtualClock>(100);
    RunLoop::main().setClock(later);
    ASSERT_TRUE(RunLoop::main().nextTimerDelay().has_value());
    EXPECT_DOUBLE_EQ(*RunLoop::main().nextTimerDelay(), 1.5);
    RunLoop::main().advance(1.5);
    EXPECT_EQ(fired, (std::vector<Firing>{{"one-shot", 101.5}}));
}

TEST_F(TimerTest, LateTimersOutsideAdvanceFireOnceAndMoveToTheNextPeriod) {
    record("repeat", 1.0, true);
    // Moves the time without running anything, so the deadlines at 1, 2 and 3 are all missed. A
    // single firing makes up for them, and the next is due at 4.0, 0.5 from now.
    clock().set(3.5);
    EXPECT_TRUE(RunLoop::main().runOnce());
    EXPECT_EQ(fired, (std::vector<Firing>{{"repeat", 3.5}}));
    EXPECT_DOUBLE_EQ(*RunLoop::main().nextTimerDelay(), 0.5);
    EXPECT_FALSE(RunLoop::main().runOnce());
}

class DelayedCallTest : public RunLoopTest {};

TEST_F(DelayedCallTest, CancelledByTargetAndSelector) {
    int a = 0, b = 0;
    std::vector<std::string> ran;
    auto& loop = RunLoop::main();
    // The addresses of a and b serve only as identities. Cancelling needs both target and selector
    // to match and removes every match, so both "hide" calls of a go while the one of b stays.
    loop.performAfterDelay(&a, "hide", 2.0, [&] { ran.push_back("a.hide"); });
    loop.performAfterDelay(&a, "hide", 3.0, [&] { ran.push_back("a.hide2"); });
    loop.performAfterDelay(&a, "show", 2.0, [&] { ran.push_back("a.show"); });
    loop.performAfterDelay(&b, "hide", 1.0, [&] { ran.push_back("b.hide"); });
    loop.performAfterDelay(&b, "load", 10.0, [&] { ran.push_back("b.load"); });

    loop.cancelPerforms(&a, "hide");
    loop.cancelPerforms(&b, "nothing");
    advance(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"b.hide", "a.show"}));
    EXPECT_TRUE(loop.hasPendingOneShots());

    // Without a selector, all calls of the target are dropped, here the "load" still due at 10.
    loop.cancelPerforms(&b);
    EXPECT_FALSE(loop.hasPendingOneShots());
    advance(10);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DelayedCallTest, ACallCancelsOthersAndReschedulesItself) {
    int self = 0;
    auto& loop = RunLoop::main();
    std::vector<double> refreshes;
    bool cancelledRan = false;
    // The function refers to itself by reference in order to schedule its next run, so it must
    // stay alive while the loop is advanced. The size check ends the chain after the runs at 2, 4
    // and 6.
    std::function<void()> refresh = [&] {
        refreshes.push_back(now());
        loop.cancelPerforms(&self, "other");
        if (refreshes.size() < 3) {
            loop.performAfterDelay(&self, "refresh", 2.0, refresh);
        }
    };
    loop.performAfterDelay(&self, "refresh", 2.0, refresh);
    // Due at the same instant as the first refresh but scheduled after it, so it is cancelled just
    // before its turn.
    loop.performAfterDelay(&self, "other", 2.0, [&] { cancelledRan = true; });
    advance(10);
    EXPECT_EQ(refreshes, (std::vector<double>{2.0, 4.0, 6.0}));
    EXPECT_FALSE(cancelledRan);
}

class PostTest : public RunLoopTest {};

TEST_F(PostTest, AdvanceRunsPostedWorkAndWorkItPostsBeforeMovingOn) {
    std::vector<std::string> order;
    auto& loop = RunLoop::main();
    Timer::scheduled(1.0, false, [&](Timer&) {
        order.push_back("timer");
        loop.post([&] { order.push_back("posted by timer at " + std::to_string(int(now()))); });
    });
    loop.post([&] {
        order.push_back("first");
        loop.post([&] { order.push_back("posted by work"); });
    });
    // Waiting work counts as due now, even though the only timer is a second away.
    EXPECT_EQ(*loop.nextTimerDelay(), 0.0);
    advance(2);
    // Work posted by the timer runs at 1, before the time moves on to 2, and work posted by work
    // runs before the timer.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "posted by work", "timer",
                                               "posted by timer at 1"}));
    EXPECT_FALSE(loop.nextTimerDelay().has_value());
}

TEST_F(PostTest, WorkPostedFromManyThreadsRunsOnTheMainThreadInPostOrderPerThread) {
    auto& loop = RunLoop::main();
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // Atomic because the wake handler may run on the posting threads. The other counters are
    // touched only by posted work, which runs on the main thread, and need no lock.
    std::atomic<int> wakes{0};
    loop.setWakeHandler([&] { ++wakes; });
    std::vector<std::vector<int>> seen(kThreads);
    int total = 0;
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            EXPECT_FALSE(RunLoop::main().isMainThread());
            for (int i = 0; i < kEach; ++i) {
                loop.post([&, t, i] {
                    allOnMain = allOnMain && loop.isMainThread();
                    seen[t].push_back(i);
                    ++total;
                });
            }
        });
    }
    EXPECT_TRUE(loop.runUntil([&] { return total == kThreads * kEach; }, 10));
    // Joined before the wake count is read, so that every post has returned by then; the last
    // piece of work may run before its post is finished. One wake is expected for each post, 4 *
    // 500 = 2000.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(wakes.load(), kThreads * kEach);
    // Order is promised only within one thread; work from different threads may interleave.
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kEach));
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST_F(PostTest, RunUntilWakesForWorkPostedWhileItSleeps) {
    auto& loop = RunLoop::main();
    bool done = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.post([&] { done = true; });
    });
    // The 10 seconds only bound a hang. The flag is set by work on this thread, so it needs no
    // atomic.
    EXPECT_TRUE(loop.runUntil([&] { return done; }, 10));
    worker.join();
    // Nothing to wait for: answers false at the time-out instead of blocking.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.02));
}

class RealClockTest : public ::testing::Test {
  protected:
    // Resets on both sides of a test, since leftovers in the shared loop would fire here or carry
    // callbacks into a later test.
    void SetUp() override {
        RunLoop::main().makeCurrentThreadMain();
        RunLoop::main().reset();
    }
    void TearDown() override { RunLoop::main().reset(); }
};

TEST_F(RealClockTest, RunUntilFiresTimersByTheSteadyClock) {
    int ticks = 0;
    bool once = false;
    auto repeating = Timer::scheduled(0.005, true, [&](Timer&) { ++ticks; });
    Timer::scheduled(0.01, false, [&](Timer&) { once = true; });
    // Asks for at least three ticks and not an exact number, because real time may pass unevenly.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return once && ticks >= 3; }, 10));
    repeating->invalidate();
    EXPECT_FALSE(RunLoop::main().nextTimerDelay().has_value());
    RunLoop::main().runFor(0.01);
}

TEST_F(RealClockTest, ResetDropsEverythingAndReleasesTargets) {
    auto& loop = RunLoop::main();
    auto target = std::make_shared<int>(1);
    std::weak_ptr<int> watch = target;
    bool ran = false;
    auto timer = Timer::scheduled(
        0.0, true, [&](Timer&) { ran = true; }, std::move(target));
    loop.performAfterDelay(&ran, "x", 0, [&] { ran = true; });
    // Posted before the wake handler is installed; in the other order the handler could set the
    // flag before the reset.
    loop.post([&] { ran = true; });
    loop.setWakeHandler([&] { ran = true; });
    loop.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(loop.hasPendingOneShots());
    EXPECT_FALSE(loop.nextTimerDelay().has_value());
    loop.post([] {});  // no wake handler any more
    // Everything above was due at once, so anything that survived the reset would run here and set
    // the flag.
    loop.runOnce();
    EXPECT_FALSE(ran);
}
