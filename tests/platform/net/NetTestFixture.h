#pragma once
// Base of the HTTP client tests: an in-process devserver per test and the main run loop on a
// real clock (transfers are real), reset before and after each test. Requests made through
// keep() have their callbacks cleared when the test ends, so nothing outlives the test body.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"
#include "tests/support/DevServerFixture.h"

class NetTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        platform::RunLoop::main().reset();
        DevServerFixture::SetUp();
    }

    void TearDown() override {
        for (auto& request : kept_)
            request->clearDelegatesAndCancel();
        kept_.clear();
        DevServerFixture::TearDown();
        platform::RunLoop::main().reset();
    }

    template <class R>
    std::shared_ptr<R> keep(std::shared_ptr<R> request) {
        kept_.push_back(request);
        return request;
    }

    // Runs the main loop until `done` or the time-out (seconds of real time).
    bool waitUntil(const std::function<bool()>& done, double timeoutSeconds = 10) {
        return platform::RunLoop::main().runUntil(done, timeoutSeconds);
    }
    bool waitUntilFinished(const platform::HttpRequest& request, double timeoutSeconds = 10) {
        return waitUntil([&] { return request.isFinished(); }, timeoutSeconds);
    }
    // Runs the main loop for a while, to see that nothing more arrives.
    void settle(double seconds = 0.3) { platform::RunLoop::main().runFor(seconds); }
    // Blocks the main thread without running its loop, so the worker's events pile up there.
    static void blockMainThread(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    // The events a test recorded, in order, separated by commas.
    static std::string joined(const std::vector<std::string>& events) {
        std::string out;
        for (const auto& e : events)
            out += (out.empty() ? "" : ",") + e;
        return out;
    }

    void routeText(const std::string& path, std::string body) {
        server().route("*", path, [body](const devserver::Request&, devserver::Response& r) {
            r.setContent(body, "text/plain; charset=utf-8");
        });
    }

  private:
    std::vector<std::shared_ptr<platform::HttpRequest>> kept_;
};
