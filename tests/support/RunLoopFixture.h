#pragma once
// Base fixture for tests that use the main run loop: every test starts and ends with a reset
// loop (no timers, delayed calls, posted work or wake handler) and runs on a fresh
// VirtualClock starting at 0, so time moves only when the test calls advance().
//
// A subclass that overrides SetUp or TearDown calls RunLoopTest's first (SetUp) or last
// (TearDown).

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"

class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Moves virtual time forward, running posted work and every timer due on the way.
    void advance(double seconds);
    // Advances in steps of `stepSeconds` until `done` answers true or `maxSeconds` of virtual
    // time have passed; answers `done()`.
    bool advanceUntil(const std::function<bool()>& done, double maxSeconds,
                      double stepSeconds = 0.01);
    // Waits in real time for work posted by other threads (transfers, servers), running it,
    // until `done` answers true or the time-out passes; virtual time does not move.
    bool waitUntil(const std::function<bool()>& done, double timeoutSeconds = 5);

    double now() const;
    platform::RunLoop& loop() const { return platform::RunLoop::main(); }
    platform::VirtualClock& clock() const { return *clock_; }

  private:
    std::shared_ptr<platform::VirtualClock> clock_;
};
