#pragma once
// devserver::Server: the local district server, run in-process by the test suites and as the
// standalone district-devserver program.
//
// Design: an HTTP/1.1 server (HTTPS on request) on loopback with its own listening thread and
// one thread per connection. Every request goes through one dispatcher that
//   1. records it in the request log (exactly as received),
//   2. looks up the fault switches for its path (Switches.h, SwitchBoard.h),
//   3. finds the route: an exact path first, then the longest path prefix; the method must
//      match ("*" matches any, a GET route also answers HEAD); no route answers 404,
//   4. applies Range to 200 answers of GET, then the switches, and sends the answer.
// Routes and switches may change while the server runs; handlers run on connection threads.
//
//     devserver::Server server;
//     server.route("GET", "/health", [](const devserver::Request&, devserver::Response& r) {
//         r.setJson(R"({"status":"ok"})");
//     });
//     if (auto started = server.start(); !started) { ... started.error() ... }
//     server.switches().set("/health", {.status = 500});
//     ... server.baseUrl() + "/health" ...; server.log().entries() ...
//     server.stop();   // also done by the destructor
//
// Starting ignores SIGPIPE for the whole process (TLS writes to a closed peer would raise it).

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Result.h"
#include "tools/devserver/Request.h"
#include "tools/devserver/RequestLog.h"
#include "tools/devserver/Response.h"
#include "tools/devserver/SwitchBoard.h"
#include "tools/devserver/Switches.h"
#include "tools/devserver/TestCertificates.h"

namespace devserver {

enum class Scheme { Http, Https };

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port chosen by the system
    Scheme scheme = Scheme::Http;
    // For Https: the certificates to serve; empty means TestCertificates::shared().
    std::shared_ptr<const TestCertificates> certificates;
    std::chrono::milliseconds startTimeout{5000};
};

using Handler = std::function<void(const Request&, Response&)>;

class Server final {
  public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Routes; `method` is "GET", "POST", ... or "*" for any. A later route for the same method
    // and path replaces the earlier one.
    void route(std::string method, std::string path, Handler handler);
    // Answers every path that starts with `prefix` ("/qeltAPI/SelectMessage/").
    void routePrefix(std::string method, std::string prefix, Handler handler);
    // Serves the files below `folder` at `urlPrefix` + relative path ("/files/" + "a/b.pdf"),
    // with Range support; paths that climb out of the folder answer 404.
    void serveFolder(std::string urlPrefix, std::string folder);
    // Serves one file at one path, with Range support.
    void serveFile(std::string path, std::string filePath);

    // Binds, starts serving on a background thread and returns once it accepts connections.
    platform::Status start();
    // Stops accepting, ends open connections, cuts delays short and joins every thread.
    // Idempotent. Never from a route handler (it would wait for its own thread).
    void stop();
    bool isRunning() const;

    int port() const;             // the bound port; 0 before start
    std::string host() const;     // as given in the options
    std::string baseUrl() const;  // "http://127.0.0.1:PORT" (https for Scheme::Https)
    Scheme scheme() const;
    // The CA certificate that signed the server's certificate ("" for Http).
    std::string caFile() const;

    RequestLog& log();
    SwitchBoard& switches();

    // A loopback port on which nothing listens, reserved for the process's lifetime, so a
    // connection to it is refused; 0 if no port could be reserved.
    static int refusedPort();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
