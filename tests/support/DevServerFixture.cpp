/*
 * Starts an in-process devserver for a test and stops it afterwards. A failed start becomes a test
 * failure plus a null pointer, which SetUp turns into a fatal one.
 */
#include "tests/support/DevServerFixture.h"

#include "tools/devserver/BuiltinRoutes.h"

namespace testing_support {

std::unique_ptr<devserver::Server> startDevServer(devserver::ServerOptions options) {
    auto server = std::make_unique<devserver::Server>(std::move(options));
    if (auto started = server->start(); !started) {
        ADD_FAILURE() << started.error();
        return nullptr;
    }
    devserver::registerBuiltinRoutes(*server);
    return server;
}

void DevServerFixture::SetUp() {
    server_ = startDevServer(serverOptions());
    ASSERT_NE(server_, nullptr) << "the devserver did not start";
}

void DevServerFixture::TearDown() {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so server_ can be null here.
    if (server_)
        server_->stop();
}

std::string DevServerFixture::url(std::string_view pathAndQuery) const {
    return baseUrl() + std::string(pathAndQuery);
}

devserver::ServerOptions HttpsDevServerFixture::serverOptions() const {
    devserver::ServerOptions options;
    options.scheme = devserver::Scheme::Https;
    return options;
}

}  // namespace testing_support
