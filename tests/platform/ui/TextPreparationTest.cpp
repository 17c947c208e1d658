// The text engine readied on a thread of its own: other threads' first use of the shared Pango
// context waits for the preparation; the preparing thread's own does not.

#include "platform/ui/TextPreparation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/ui/Font.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBackend.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(TextPreparationTest, OtherThreadsWaitForThePreparationAndThePreparingThreadDoesNot) {
    std::promise<void> done;
    // The preparation counts as under way until `done` is set, so this test alone decides when it
    // ends.
    text::beginPreparation(done.get_future().share());

    std::atomic<bool> preparerReturned{false};
    std::thread preparer([&] {
        // Has to come before the use of the context: an unmarked thread would wait for `done`,
        // which is set only after the join below, and the test would hang.
        text::preparingOnThisThread();
        text::sharedContext();
        preparerReturned = true;
    });
    preparer.join();
    EXPECT_TRUE(preparerReturned);

    std::atomic<bool> otherReturned{false};
    std::thread other([&] {
        text::sharedContext();
        otherReturned = true;
    });
    // Gives the other thread time to reach its wait; if it starts late, the check below still
    // passes.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(otherReturned) << "the context was used while a preparation ran";
    // Must come before the join, since the other thread returns only once the preparation has
    // ended.
    done.set_value();
    other.join();
    EXPECT_TRUE(otherReturned);
}

TEST(TextPreparationTest, TextMeasuresAlikeWithAPreparationUnderWay) {
    // Measured with no preparation running, as the baseline for the checks during and after one.
    const Size before = sizeWithFont("00:00 云溪", StatusBar::timeFont());
    const double ascender = StatusBar::timeFont().ascender();
    {
        TextPreparation preparation;
        preparation.waitForFontConfiguration();
        EXPECT_EQ(sizeWithFont("00:00 云溪", StatusBar::timeFont()), before);
        EXPECT_EQ(StatusBar::timeFont().ascender(), ascender);
    }
    EXPECT_EQ(sizeWithFont("00:00 云溪", StatusBar::timeFont()), before);
}
