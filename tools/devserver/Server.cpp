/*
 * Runs an HTTP or HTTPS server on top of httplib, with its own routing, request log and
 * per-request misbehaviour. The library parses a request on the connection's own thread and passes
 * it to Impl::handle(), which logs it, takes the switches for its path, lets answer() find and run
 * a handler, and lets send() shape the result. start() binds before it spawns the listening
 * thread, so the port is known early; stop() wakes waiting answers and joins the threads. Routes
 * may change while serving, since their list has its own lock.
 */
#include "tools/devserver/Server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Files.h"
#include "tools/devserver/ByteRange.h"
#include "tools/devserver/ConnectionSockets.h"
#include "tools/devserver/ConnectionThreads.h"
#include "tools/devserver/Gzip.h"

namespace devserver {

namespace {

// Only differences between two results mean anything; the steady clock does not jump when the wall
// clock is set.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using platform::Failure;

// Hands each accepted connection to its own thread.
class ThreadQueue final : public httplib::TaskQueue {
  public:
    // One thread per connection means that a delayed, dripping or idle one does not use up a fixed
    // pool and hold up the rest.
    explicit ThreadQueue(ConnectionThreads& threads) : threads_(threads) {}
    void enqueue(std::function<void()> work) override { threads_.run(std::move(work)); }
    // The library calls this as its listening loop ends, so listen_after_bind() returns only after
    // the connections are joined.
    void shutdown() override { threads_.joinAll(); }

  private:
    ConnectionThreads& threads_;
};

// `path` is a whole path, or its beginning when `prefix` is set. route() and routePrefix() keep at
// most one entry for each method, path and kind.
struct Route {
    std::string method;
    std::string path;
    bool prefix = false;
    Handler handler;
};

bool methodMatches(const std::string& routeMethod, const std::string& method) {
    // HEAD falls back to GET routes: the handler runs as for GET, and the library leaves the body
    // out.
    return routeMethod == "*" || routeMethod == method ||
           (method == "HEAD" && routeMethod == "GET");
}

bool isLibraryHeader(const std::string& name) {
    // The library adds these to every request it parses; no client sent them.
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

Request makeRequest(const httplib::Request& in) {
    Request out;
    out.method = in.method;
    out.setTarget(in.target);
    // Headers are a multimap, so a name sent twice gives two entries here.
    for (const auto& [name, value] : in.headers) {
        if (!isLibraryHeader(name))
            out.headers.emplace_back(name, value);
    }
    out.body = in.body;
    return out;
}

// A relative path below a served folder, or "" when it is empty or climbs out.
std::string safeRelativePath(std::string_view relative) {
    // A leading slash would make the path absolute, and a NUL byte would end it early in the
    // system's file calls.
    if (relative.empty() || relative.front() == '/' ||
        relative.find('\0') != std::string_view::npos) {
        return {};
    }
    size_t start = 0;
    // Compares whole segments, so "a..b" passes while "a/../b" is refused, even though it would
    // stay inside the folder. `<=` lets a trailing slash give one last empty segment; after the
    // final segment `start` is size + 1 and the loop ends.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
            end = relative.size();
        if (relative.substr(start, end - start) == "..")
            return {};
        start = end + 1;
    }
    return std::string(relative);
}

constexpr const char* notJsonPage =
    "<html><head><title>502 Bad Gateway</title></head>"
    "<body><h1>Bad Gateway</h1><p>The upstream server did not answer.</p></body></html>";

}  // namespace

struct Server::Impl {
    explicit Impl(ServerOptions givenOptions) : options(std::move(givenOptions)) {}

    void handle(const httplib::Request& in, httplib::Response& out);
    Response answer(const Request& request);
    void send(const Request& request, Response response, const Switches& switches,
              httplib::Response& out);
    // Waits `seconds`; true when cut short because the server stops.
    bool waitUnlessStopping(double seconds);
    void registerDispatcher();

    ServerOptions options;
    std::shared_ptr<const TestCertificates> certificates;
    RequestLog log;
    SwitchBoard switchBoard;

    // Guards `routes`, which connection threads read while others may register.
    std::mutex routesMutex;
    std::vector<Route> routes;

    // Guards `stopping` and `listenDone`; stopChanged is notified after either is set, so waiters
    // must check which one they need.
    std::mutex stopMutex;
    std::condition_variable stopChanged;
    // Set by stop() to cut short delayed and slow answers; start() clears it.
    bool stopping = false;
    // Set once the listening loop has returned. start() reads it to notice an early end, stop() to
    // know when it may join.
    bool listenDone = false;

    ConnectionThreads threads;  // outlives the library server, which joins it on shutdown
    // Non-null from start() until stop() or a failed start; this is what marks the server as
    // started.
    std::unique_ptr<httplib::Server> http;
    std::thread listenThread;
    // Atomic because handlers may ask for the port or base URL from connection threads. It keeps
    // the last bound port after stop().
    std::atomic<int> port{0};
};

void Server::Impl::handle(const httplib::Request& in, httplib::Response& out) {
    // The time logged at the end includes any delay but not slow or chunked bodies, which the
    // library pulls after this method returns.
    const double arrival = steadySeconds();
    // Copied before the library's headers are changed below, so the log, the handlers and send()
    // still see the client's Accept-Encoding.
    Request request = makeRequest(in);
    // Range requests and compression are answered here, by the switches' rules, so the library
    // must not apply its own. The library's request object is not itself const.
    auto& libraryRequest = const_cast<httplib::Request&>(in);
    libraryRequest.ranges.clear();
    libraryRequest.headers.erase("Accept-Encoding");

    // Logged before any delay or cut, so a request that gets no proper answer is recorded too.
    log.append(request);
    Switches switches = switchBoard.take(request.path);
    // When the server stops, the wait ends early and the request is still answered.
    if (switches.delaySeconds > 0)
        waitUnlessStopping(switches.delaySeconds);

    if (switches.resetConnection || switches.closeEarly) {
        // The connection is found by its two port numbers. A reset wins when both switches are
        // set, and no handler runs.
        for (int fd : connectedSockets(in.local_port, in.remote_port)) {
            if (switches.resetConnection) {
                resetSocket(fd);
            } else {
                shutDownSocket(fd);
            }
        }
        // The library still writes an answer on return, so it gets a bare one, on a socket that
        // was already cut. No handling time is logged for it.
        out.status = 500;
        out.set_header("Connection", "close");
        return;
    }
    send(request, answer(request), switches, out);
    log.appendHandlingTime({request.path, arrival, steadySeconds() - arrival});
}

// An exact path wins at once; otherwise the longest matching prefix does. With prefixes "/a/" and
// "/a/b/", the path "/a/b/c" goes to the second. Between equal candidates, such as "*" and "GET"
// on one path, the one registered first is used.
Response Server::Impl::answer(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(routesMutex);
        const Route* best = nullptr;
        for (const auto& route : routes) {
            if (!methodMatches(route.method, request.method))
                continue;
            if (!route.prefix && route.path == request.path) {
                best = &route;
                break;
            }
            if (route.prefix && request.path.starts_with(route.path) &&
                (!best || route.path.size() > best->path.size())) {
                best = &route;
            }
        }
        if (best)
            handler = best->handler;
    }
    Response response;
    if (!handler) {
        response.status = 404;
        response.body = "not found\n";
        return response;
    }
    handler(request, response);
    // The file is read anew for each request, so a changed file shows at once. If it cannot be
    // read, a fresh 404 replaces the response together with any headers the handler set.
    if (!response.filePath.empty()) {
        auto contents = platform::readFile(response.filePath);
        if (!contents) {
            Response missing;
            missing.status = 404;
            missing.body = "not found\n";
            return missing;
        }
        response.body = std::move(*contents);
        response.setHeader("Accept-Ranges", "bytes");
    }
    return response;
}

// The order of steps counts: replaced content and status first, then the range, then compression,
// then the pace of sending.
void Server::Impl::send(const Request& request, Response response, const Switches& switches,
                        httplib::Response& out) {
    // Replaces body and type only; the status stays the handler's unless the switch below sets
    // another.
    if (switches.notJson)
        response.setContent(notJsonPage, "text/html; charset=utf-8");
    if (switches.status)
        response.status = *switches.status;

    bool isGet = request.method == "GET" || request.method == "HEAD";
    // Applies to any handler's 200 answer, not just files. A status forced to something else turns
    // ranges off.
    if (isGet && response.status == 200 && !switches.ignoreRange && request.hasHeader("Range")) {
        std::uint64_t size = response.body.size();
        ByteRange range = ByteRange::resolve(request.header("Range"), size);
        // Both ends are inclusive: first 0 and last 99 of 1000 bytes give "bytes 0-99/1000" and a
        // body of 100 bytes.
        if (range.kind == ByteRange::Kind::Partial) {
            response.status = 206;
            response.setHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                    std::to_string(range.last) + "/" +
                                                    std::to_string(size));
            response.body = response.body.substr(range.first, range.last - range.first + 1);
        } else if (range.kind == ByteRange::Kind::Unsatisfiable) {
            response.status = 416;
            response.setHeader("Content-Range", "bytes */" + std::to_string(size));
            response.body.clear();
        }
    }
    // Comes after the range, so Content-Range counts bytes of the uncompressed body and the cut
    // piece is what gets compressed.
    if (switches.gzip && acceptsGzip(request.header("Accept-Encoding"))) {
        response.body = gzipCompress(response.body);
        response.setHeader("Content-Encoding", "gzip");
        // Tells caches to keep compressed and plain answers apart.
        response.setHeader("Vary", "Accept-Encoding");
    }

    out.status = response.status;
    for (auto& [name, value] : response.headers)
        out.set_header(name, value);
    std::string type = response.contentType;

    bool truncated = switches.truncatedBody;
    bool drip = switches.dripSeconds > 0 && !response.body.empty();
    // Dripping takes precedence over a slow body, and neither applies to an empty one. Both can be
    // combined with truncation and chunking.
    bool slow = !drip && switches.slowBodySeconds > 0 && !response.body.empty();
    bool chunked = switches.chunked || response.chunkSize > 0;
    // The ordinary case: the library gets the whole body and sends it with its length.
    if (!chunked && !truncated && !slow && !drip) {
        if (type.empty()) {
            out.body = std::move(response.body);
        } else {
            out.set_content(response.body, type);
        }
        return;
    }
    if (type.empty())
        type = "application/octet-stream";
    // Shared, because the library copies the providers and calls them after this method has
    // returned.
    auto data = std::make_shared<const std::string>(std::move(response.body));
    // Half, rounded down: 5 bytes are cut to 2, and a single byte to none.
    size_t end = truncated ? data->size() / 2 : data->size();
    // At least 1 in every case, so each call makes progress. Slow: 25 bytes give (25 + 9) / 10 = 3
    // per piece, thus nine pieces, never more than ten. Chunked without a size of its own: half
    // the body rounded up, at most 8192, so 5 bytes go out as 3 and 2.
    size_t piece = drip   ? 1
                   : slow ? std::max<size_t>(1, (data->size() + 9) / 10)
                   : response.chunkSize > 0
                       ? response.chunkSize
                       : std::max<size_t>(1, std::min<size_t>(8192, (data->size() + 1) / 2));
    // A slow body spreads its time over the pieces: 25 bytes in 9 seconds are nine pieces with a
    // pause of 1 second each. The count uses the full size, so a truncated body takes only about
    // half the time. For dripping, the pause is per byte.
    double pause =
        drip   ? switches.dripSeconds
        : slow ? switches.slowBodySeconds / static_cast<double>((data->size() + piece - 1) / piece)
               : 0;
    // One piece per call; false ends the answer there and closes the connection.
    auto writePiece = [this, data, end, piece, pause](size_t offset, httplib::DataSink& sink) {
        // The pause comes before each piece, the first included.
        if (pause > 0 && waitUnlessStopping(pause))
            return false;
        return sink.write(data->data() + offset, std::min(piece, end - offset));
    };
    if (chunked) {
        // No length is announced here; the client learns the end from the last chunk, which
        // sink.done() writes.
        out.set_chunked_content_provider(
            type, [writePiece, end, truncated](size_t offset, httplib::DataSink& sink) {
                if (offset < end)
                    return writePiece(offset, sink);
                if (truncated)
                    return false;  // no last chunk: the connection just closes
                sink.done();
                return true;
            });
        return;
    }
    // A truncated answer announces the full length but stops at `end`: 100 bytes announced, 50
    // sent. An empty body announces 1, since a length of 0 would be a complete answer.
    size_t announced = truncated ? std::max<size_t>(data->size(), 1) : data->size();
    out.set_content_provider(announced, type,
                             [writePiece, end](size_t offset, size_t, httplib::DataSink& sink) {
                                 // Past `end` only when truncated: stop short of the length.
                                 if (offset >= end)
                                     return false;
                                 return writePiece(offset, sink);
                             });
}

bool Server::Impl::waitUnlessStopping(double seconds) {
    std::unique_lock lock(stopMutex);
    // The lock is released while waiting. The predicate matters because the end of the listening
    // loop notifies the same condition, and it returns at once if the server is already stopping.
    return stopChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&] { return stopping; });
}

void Server::Impl::registerDispatcher() {
    auto dispatch = [this](const httplib::Request& in, httplib::Response& out) { handle(in, out); };
    // Bodies are read here, as raw bytes: the library would take multipart bodies apart and
    // keep only the pieces, so it is shown a neutral content type while the bytes are read.
    auto readThenDispatch = [this](const httplib::Request& in, httplib::Response& out,
                                   const httplib::ContentReader& reader) {
        auto& libraryRequest = const_cast<httplib::Request&>(in);
        auto type = libraryRequest.headers.find("Content-Type");
        std::string givenType;
        if (type != libraryRequest.headers.end()) {
            givenType = type->second;
            // Only the value is swapped, so the iterator stays valid for putting it back below,
            // before handle() copies the headers.
            type->second = "application/octet-stream";
        }
        std::string body;
        reader([&body](const char* data, size_t size) {
            body.append(data, size);
            return true;
        });
        if (type != libraryRequest.headers.end())
            type->second = givenType;
        // makeRequest() takes the body from here.
        libraryRequest.body = std::move(body);
        handle(in, out);
    };
    const std::string any = ".*";
    // The library's own routing is reduced to one catch-all per method, leaving the choice to
    // answer(). HEAD requests come through the Get handler.
    http->Get(any, dispatch);
    http->Options(any, dispatch);
    http->Post(any, readThenDispatch);
    http->Put(any, readThenDispatch);
    http->Patch(any, readThenDispatch);
    http->Delete(any, readThenDispatch);
}

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
    // Needed even after a forgotten stop(): destroying a thread that is still joinable ends the
    // process. Does nothing if the server is not started.
    stop();
}

void Server::route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->routesMutex);
    auto& routes = impl_->routes;
    // Registering again replaces the earlier handler. A prefix route with the same text is a
    // different entry and stays.
    std::erase_if(routes, [&](const Route& route) {
        return !route.prefix && route.method == method && route.path == path;
    });
    routes.push_back({std::move(method), std::move(path), false, std::move(handler)});
}

void Server::routePrefix(std::string method, std::string prefix, Handler handler) {
    std::lock_guard lock(impl_->routesMutex);
    auto& routes = impl_->routes;
    std::erase_if(routes, [&](const Route& route) {
        return route.prefix && route.method == method && route.path == prefix;
    });
    routes.push_back({std::move(method), std::move(prefix), true, std::move(handler)});
}

void Server::serveFolder(std::string urlPrefix, std::string folder) {
    // Taken before urlPrefix is moved away below.
    size_t prefixLength = urlPrefix.size();
    routePrefix(
        "GET", std::move(urlPrefix),
        [folder = std::move(folder), prefixLength](const Request& request, Response& response) {
            std::string relative =
                safeRelativePath(std::string_view(request.path).substr(prefixLength));
            std::string path = platform::joinPath(folder, relative);
            std::error_code error;
            // The error_code form reports a failed lookup as false instead of throwing; folders
            // answer 404 too.
            if (relative.empty() || !std::filesystem::is_regular_file(path, error)) {
                response.status = 404;
                response.body = "not found\n";
                return;
            }
            response.setFile(path);
        });
}

void Server::serveFile(std::string path, std::string filePath) {
    route("GET", std::move(path),
          [filePath = std::move(filePath)](const Request&, Response& response) {
              // The file need not exist yet; answer() reads it per request and gives 404 if it
              // cannot.
              response.setFile(filePath);
          });
}

platform::Status Server::start() {
    Impl& impl = *impl_;
    if (impl.http)
        return Failure{"devserver: already started"};
    // Writing to a connection the client has closed would otherwise end the process. The setting
    // is process-wide.
    std::signal(SIGPIPE, SIG_IGN);

    if (impl.options.scheme == Scheme::Https) {
        impl.certificates = impl.options.certificates;
        if (!impl.certificates) {
            auto shared = TestCertificates::shared();
            if (!shared)
                return Failure{shared.error()};
            impl.certificates = *shared;
        }
        impl.http = std::make_unique<httplib::SSLServer>(impl.certificates->certFile().c_str(),
                                                         impl.certificates->keyFile().c_str());
    } else {
        impl.http = std::make_unique<httplib::Server>();
    }
    // Only the TLS server can be invalid here, when its certificate or key did not load.
    if (!impl.http->is_valid()) {
        impl.http.reset();
        return Failure{"devserver: the TLS certificate or key could not be loaded"};
    }
    // The library owns and deletes the queue; the threads themselves belong to Impl.
    impl.http->new_task_queue = [&impl] { return new ThreadQueue(impl.threads); };
    // Only SO_REUSEADDR: a second server must not share a port that is in use.
    impl.http->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl.registerDispatcher();

    const std::string& host = impl.options.host;
    // Port 0 lets the system choose a free one, and the result is the real number; -1 stands for a
    // port that could not be bound.
    int bound = impl.options.port == 0
                    ? impl.http->bind_to_any_port(host)
                    : (impl.http->bind_to_port(host, impl.options.port) ? impl.options.port : -1);
    if (bound <= 0) {
        impl.http.reset();
        return Failure{"devserver: cannot listen on " + host + ":" +
                       std::to_string(impl.options.port)};
    }
    impl.port = bound;
    {
        // Clears what an earlier stop() left. Otherwise delays would end at once and the loop
        // below would take the old listenDone for a failed start.
        std::lock_guard lock(impl.stopMutex);
        impl.stopping = false;
        impl.listenDone = false;
    }
    impl.listenThread = std::thread([&impl] {
        impl.http->listen_after_bind();
        {
            std::lock_guard lock(impl.stopMutex);
            impl.listenDone = true;
        }
        impl.stopChanged.notify_all();
    });

    auto deadline = std::chrono::steady_clock::now() + impl.options.startTimeout;
    // Waits until the library accepts connections, so a caller can connect as soon as this
    // returns. It gives up when the loop has already ended or the time is over, and stop() then
    // cleans up the thread.
    while (!impl.http->is_running()) {
        bool done = false;
        {
            std::lock_guard lock(impl.stopMutex);
            done = impl.listenDone;
        }
        if (done || std::chrono::steady_clock::now() >= deadline) {
            stop();
            return Failure{"devserver: the server on port " + std::to_string(bound) +
                           " did not start"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

void Server::stop() {
    Impl& impl = *impl_;
    if (!impl.http)
        return;
    {
        // Set first, so that answers in the middle of a delay or a slow body end and their threads
        // can be joined.
        std::lock_guard lock(impl.stopMutex);
        impl.stopping = true;
    }
    impl.stopChanged.notify_all();
    // Until the listening thread has joined every connection: stop accepting, and end the
    // connections that idle in keep-alive (they would otherwise wait out its time-out).
    for (;;) {
        // Repeated every 20 ms, since a connection accepted just after the sockets were listed
        // would be missed by a single pass.
        impl.http->stop();
        for (int fd : connectedSockets(impl.port))
            shutDownSocket(fd);
        std::unique_lock lock(impl.stopMutex);
        if (impl.stopChanged.wait_for(lock, std::chrono::milliseconds(20),
                                      [&] { return impl.listenDone; })) {
            break;
        }
    }
    impl.listenThread.join();
    // Joined after the listening thread, which could still have started connections; the library
    // server goes last because those threads use it.
    impl.threads.joinAll();
    impl.http.reset();
}

bool Server::isRunning() const {
    return impl_->http && impl_->http->is_running();
}

int Server::port() const {
    return impl_->port;
}

std::string Server::host() const {
    return impl_->options.host;
}

Scheme Server::scheme() const {
    return impl_->options.scheme;
}

std::string Server::baseUrl() const {
    // The port is 0 until the first start, so the result is useful only after that.
    std::string scheme = impl_->options.scheme == Scheme::Https ? "https" : "http";
    return scheme + "://" + impl_->options.host + ":" + std::to_string(impl_->port);
}

std::string Server::caFile() const {
    // Empty for plain HTTP and before the first HTTPS start.
    return impl_->certificates ? impl_->certificates->caFile() : std::string{};
}

RequestLog& Server::log() {
    return impl_->log;
}

SwitchBoard& Server::switches() {
    return impl_->switchBoard;
}

int Server::refusedPort() {
    // Chosen once per process; later calls return the same port, or 0 again if the first attempt
    // failed. The socket stays open on purpose, as closing it would free the port.
    static const int reserved = [] {
        // Bound but never listening: the port stays taken, and connections to it are refused.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in `address` is 0, so bind picks a free one, and getsockname reads the choice
        // back in network byte order.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            return 0;
        }
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return reserved;
}

}  // namespace devserver
