/*
 * Gives each test the main run loop in a clean state on its own virtual clock, and offers two ways
 * to wait: stepping virtual time, or running the loop in real time.
 */
#include "tests/support/RunLoopFixture.h"

#include <algorithm>

void RunLoopTest::SetUp() {
    auto& runLoop = platform::RunLoop::main();
    runLoop.makeCurrentThreadMain();
    runLoop.reset();
    clock_ = std::make_shared<platform::VirtualClock>(0);
    runLoop.setClock(clock_);
}

void RunLoopTest::TearDown() {
    platform::RunLoop::main().reset();
}

void RunLoopTest::advance(double seconds) {
    loop().advance(seconds);
}

bool RunLoopTest::advanceUntil(const std::function<bool()>& done, double maxSeconds,
                               double stepSeconds) {
    const double end = now() + maxSeconds;
    // A step of zero or less would never bring now() to end, and the loop below would not finish.
    if (stepSeconds <= 0) {
        stepSeconds = 0.01;
    }
    while (!done()) {
        const double left = end - now();
        if (left <= 0) {
            return done();
        }
        // The last step is shortened to land on the limit: 1 second in steps of 0.3 ends with one
        // of about 0.1.
        advance(std::min(stepSeconds, left));
    }
    return true;
}

bool RunLoopTest::waitUntil(const std::function<bool()>& done, double timeoutSeconds) {
    return loop().runUntil(done, timeoutSeconds);
}

double RunLoopTest::now() const {
    return loop().now();
}
