/*
 * Exercises the per-type, recursive and per-address locks by holding one on the test's thread and
 * trying it from another. The holding thread may enter again, so exclusion can be seen only from a
 * second thread. The last test checks instead that no update is lost under contention.
 */
#include "platform/foundation/Locks.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using platform::InstanceLock;
using platform::RecursiveLock;

namespace {

// Empty types that serve just to select a lock in classLock.
struct Manager {};
struct Cache {};

// Answers whether another thread can take `lockable` right now.
template <class L>
bool freeForAnotherThread(L& lockable) {
    bool taken = false;
    // A new thread is needed because the caller may already hold the lock and would be let in
    // again. Joining before the return makes the plain bool readable.
    std::thread([&] {
        taken = lockable.try_lock();
        // The thread that took the lock must also release it, before it ends.
        if (taken) {
            lockable.unlock();
        }
    }).join();
    return taken;
}

}  // namespace

TEST(LocksTest, ClassLockIsOnePerTypeAndReentrant) {
    auto& manager = platform::classLock<Manager>();
    EXPECT_EQ(&manager, &platform::classLock<Manager>());
    EXPECT_NE(static_cast<void*>(&manager), static_cast<void*>(&platform::classLock<Cache>()));

    std::lock_guard outer(manager);
    std::lock_guard inner(platform::classLock<Manager>());
    EXPECT_FALSE(freeForAnotherThread(manager));
    EXPECT_TRUE(freeForAnotherThread(platform::classLock<Cache>()));
}

TEST(LocksTest, RecursiveLockExcludesOtherThreadsUntilFullyReleased) {
    RecursiveLock lock;
    EXPECT_TRUE(lock.tryLock());
    {
        // The lock is now held twice; the guard's end brings it back to once, and unlock() below
        // to zero.
        RecursiveLock::Guard again(lock);
        EXPECT_FALSE(freeForAnotherThread(lock));
    }
    EXPECT_FALSE(freeForAnotherThread(lock));  // still held once
    lock.unlock();
    EXPECT_TRUE(freeForAnotherThread(lock));
}

TEST(LocksTest, InstanceLockExcludesOnlyTheSameInstance) {
    int a = 0, b = 0;
    std::atomic<bool> gotA{false}, gotB{false};
    std::thread waiter;
    {
        InstanceLock held(&a);
        InstanceLock reentered(&a);
        waiter = std::thread([&] {
            {
                InstanceLock other(&b);
                gotB = true;
            }
            InstanceLock same(&a);
            gotA = true;
        });
        // This loop ends only if the waiter gets the lock on b while a is held.
        while (!gotB) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(gotA);
    }
    // Joining inside the block above would deadlock, since the waiter needs the lock on a.
    waiter.join();
    EXPECT_TRUE(gotA);
}

TEST(LocksTest, InstanceLockSerialisesUpdatesOfManyObjects) {
    constexpr int kObjects = 8;
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<int> counters(kObjects, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                // Thread t starts at counter t, so the threads keep meeting on the same counters.
                // The increment is not atomic: a lost update would leave the total below 4 * 2000
                // = 8000.
                int& counter = counters[(i + t) % kObjects];
                InstanceLock guard(&counter);
                counter = counter + 1;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    int total = 0;
    for (int c : counters) {
        total += c;
    }
    EXPECT_EQ(total, kThreads * kRounds);
}
