#include "platform/widgets/BackgroundQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using platform::BackgroundQueue;

TEST(BackgroundQueueTest, JobsRunInOrderOnOneWorker) {
    BackgroundQueue queue;
    std::vector<int> ran;  // only the worker writes it
    std::thread::id worker;
    for (int i = 0; i < 5; ++i)
        queue.add([&, i] {
            if (i == 0)
                worker = std::this_thread::get_id();
            EXPECT_EQ(std::this_thread::get_id(), worker);
            ran.push_back(i);
        });
    queue.waitUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(worker, std::this_thread::get_id());
}

// The shared image loader stops its queue at exit while a job may be running: the running job
// ends, the waiting ones never start, and nothing runs after stop returns.
TEST(BackgroundQueueTest, StopLetsTheRunningJobEndDropsTheRestAndTakesNoMore) {
    BackgroundQueue queue;
    std::promise<void> started;
    std::atomic<bool> release{false};
    std::atomic<bool> firstEnded{false};
    std::atomic<int> laterRan{0};
    queue.add([&] {
        started.set_value();
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        firstEnded = true;
    });
    queue.add([&] { ++laterRan; });
    started.get_future().wait();

    std::thread stopper([&] { queue.stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release = true;
    stopper.join();
    EXPECT_TRUE(firstEnded);

    queue.add([&] { ++laterRan; });
    queue.stop();  // a second stop does nothing
    queue.waitUntilIdle();
    EXPECT_EQ(laterRan, 0);
}

}  // namespace
