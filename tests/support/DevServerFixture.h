#pragma once
// GoogleTest fixtures around an in-process devserver::Server, one server per test on a free
// loopback port. The server is started before the test body (a failure to start fails the
// test) and stopped after it; the request log and switches start empty. Every server started
// here has the built-in routes (BuiltinRoutes.h: "/health", "/redirect").
//
//     class MyClientTest : public testing_support::DevServerFixture {};
//     TEST_F(MyClientTest, Answers) {
//         server().route("GET", "/a", [](const devserver::Request&, devserver::Response& r) {
//             r.setJson("{}");
//         });
//         server().switches().set("/a", {.delaySeconds = 2});
//         ... fetch url("/a?x=1") ...
//         ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
//         EXPECT_EQ(requestLog().last()->queryValue("x"), "1");
//     }
//
// HttpsDevServerFixture serves https with the shared test certificates; caFile() is the CA
// to trust. startDevServer() is the same for tests that are not fixtures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tools/devserver/Server.h"

namespace testing_support {

// A started server, or null after reporting a failure of the current test.
std::unique_ptr<devserver::Server> startDevServer(devserver::ServerOptions options = {});

class DevServerFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The options the server starts with; derived fixtures override it.
    virtual devserver::ServerOptions serverOptions() const { return {}; }

    devserver::Server& server() { return *server_; }
    devserver::RequestLog& requestLog() { return server_->log(); }
    devserver::SwitchBoard& switches() { return server_->switches(); }
    int port() const { return server_->port(); }
    std::string baseUrl() const { return server_->baseUrl(); }
    // baseUrl() + pathAndQuery ("/qeltAPI/x.ashx?method=y").
    std::string url(std::string_view pathAndQuery) const;
    // The CA file to trust for https ("" for http).
    std::string caFile() const { return server_->caFile(); }

  private:
    std::unique_ptr<devserver::Server> server_;
};

class HttpsDevServerFixture : public DevServerFixture {
  protected:
    devserver::ServerOptions serverOptions() const override;
};

}  // namespace testing_support
