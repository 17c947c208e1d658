#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/detail/RequestEvents.h"
#include "platform/net/detail/TransferEngine.h"

namespace platform {

using detail::RequestEvents;

// Main-thread side: the requests running on this client, by transfer id.
struct HttpClient::Core {
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> running;
    // Cancelled requests whose transfer may have posted events before the cancel; they still
    // reach the request (which takes only its start from them), later ones find nothing.
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> cancelled;
    std::uint64_t nextId = 0;
    mutable std::mutex caMutex;
    std::shared_ptr<const std::string> caBundle;

    // Runs `event` on the request if it still runs here; `ends` takes it off the list first.
    template <class F>
    void deliver(std::uint64_t id, bool ends, F&& event) {
        std::shared_ptr<HttpRequest> request;
        if (auto it = running.find(id); it != running.end()) {
            request = it->second;
            if (ends)
                running.erase(it);
        } else if (auto gone = cancelled.find(id); gone != cancelled.end()) {
            request = gone->second;
        } else {
            return;
        }
        event(*request);
    }
};

// Posts one transfer's events to the main loop. Runs on the worker thread.
class HttpClient::PostingSink final : public detail::TransferSink {
  public:
    PostingSink(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}

    void transferStarted() override {
        post(false, [](HttpRequest& r) { RequestEvents::started(r); });
    }

    void transferResponse(const HttpResponse& head) override {
        auto copy = std::make_shared<HttpResponse>(head);
        post(false, [copy](HttpRequest& r) { RequestEvents::response(r, *copy); });
    }

    void transferData(const std::uint8_t* data, std::size_t size) override {
        {
            std::lock_guard lock(merged_->mutex);
            merged_->data.insert(merged_->data.end(), data, data + size);
            if (merged_->dataPosted)
                return;
            merged_->dataPosted = true;
        }
        post(false, [merged = merged_](HttpRequest& r) {
            Bytes chunk;
            {
                std::lock_guard lock(merged->mutex);
                chunk.swap(merged->data);
                merged->dataPosted = false;
            }
            RequestEvents::data(r, chunk);
        });
    }

    void transferProgress(std::uint64_t contentLength, std::uint64_t bytesRead) override {
        {
            std::lock_guard lock(merged_->mutex);
            merged_->contentLength = contentLength;
            merged_->bytesRead = bytesRead;
            if (merged_->progressPosted)
                return;
            merged_->progressPosted = true;
        }
        post(false, [merged = merged_](HttpRequest& r) {
            std::uint64_t length, read;
            {
                std::lock_guard lock(merged->mutex);
                length = merged->contentLength;
                read = merged->bytesRead;
                merged->progressPosted = false;
            }
            RequestEvents::progress(r, length, read);
        });
    }

    void transferEnded(detail::TransferOutcome outcome) override {
        auto shared = std::make_shared<detail::TransferOutcome>(std::move(outcome));
        post(true, [shared](HttpRequest& r) { RequestEvents::ended(r, std::move(*shared)); });
    }

  private:
    struct Merged {
        std::mutex mutex;
        Bytes data;
        bool dataPosted = false;
        std::uint64_t contentLength = 0;
        std::uint64_t bytesRead = 0;
        bool progressPosted = false;
    };

    template <class F>
    void post(bool ends, F event) {
        RunLoop::main().post([core = core_, id = id_, ends, event = std::move(event)]() mutable {
            if (auto c = core.lock())
                c->deliver(id, ends, event);
        });
    }

    std::weak_ptr<Core> core_;
    std::uint64_t id_;
    std::shared_ptr<Merged> merged_ = std::make_shared<Merged>();
};

// The worker thread and the commands the main thread sends it. The thread makes the transfer
// engine itself, so binding libcurl (LazyLibrary.h) never holds up the main thread; commands
// sent before the engine exists wait in the queue, which the thread reads once it does.
class HttpClient::Worker {
  public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake();
        }
        if (thread_.joinable())
            thread_.join();
    }

    void add(std::unique_ptr<detail::CurlTransfer> transfer) {
        std::lock_guard lock(mutex_);
        adds_.push_back(std::move(transfer));
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        wake();
    }

    void cancel(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
        wake();
    }

  private:
    // With mutex_ held: interrupts the engine's wait, once there is an engine.
    void wake() {
        if (engine_)
            engine_->wakeup();
    }

    void run() {
        auto engine = std::make_unique<detail::TransferEngine>();
        {
            std::lock_guard lock(mutex_);
            engine_ = std::move(engine);
        }
        for (;;) {
            std::vector<std::unique_ptr<detail::CurlTransfer>> adds;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    return;
                adds.swap(adds_);
                cancels.swap(cancels_);
            }
            // A cancel always follows its own add, so adds go first.
            for (auto& t : adds)
                engine_->add(std::move(t));
            for (std::uint64_t id : cancels)
                engine_->cancel(id);
            engine_->perform();
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    return;
                if (!adds_.empty() || !cancels_.empty())
                    continue;
            }
            engine_->wait(engine_->empty() ? 30.0 : 1.0);
        }
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<detail::CurlTransfer>> adds_;
    std::vector<std::uint64_t> cancels_;
    bool stopping_ = false;
    // Made by the thread; only the thread uses it, the main thread wakes it under mutex_.
    std::unique_ptr<detail::TransferEngine> engine_;
    std::thread thread_;
};

HttpClient::HttpClient() : core_(std::make_shared<Core>()), worker_(std::make_unique<Worker>()) {
    // The run loop must outlive the client, which posts to it until it is destroyed.
    RunLoop::main();
    // libcurl starts OpenSSL (its TLS library) on the worker thread. Started here first, on
    // the caller's thread and with its configuration read, OpenSSL's exit-time cleanup comes
    // after this client's end (exit handlers run in reverse order), so the worker's own OpenSSL
    // state is freed when the worker ends rather than left behind.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
}

HttpClient::~HttpClient() {
    worker_.reset();  // joins the thread; nothing is posted after this
    core_.reset();    // events already posted find no client
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

Status HttpClient::setExtraCaFile(const std::string& path) {
    Result<std::string> extra = readFile(path);
    if (!extra)
        return Failure{extra.error()};
    std::string bundle;
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info && info->cainfo) {
        if (Result<std::string> system = readFile(info->cainfo))
            bundle = std::move(system.value());
    }
    if (!bundle.empty() && bundle.back() != '\n')
        bundle += '\n';
    bundle += extra.value();
    std::lock_guard lock(core_->caMutex);
    core_->caBundle = std::make_shared<const std::string>(std::move(bundle));
    return Status::success();
}

std::shared_ptr<const std::string> HttpClient::caBundle() const {
    std::lock_guard lock(core_->caMutex);
    return core_->caBundle;
}

std::weak_ptr<void> HttpClient::aliveToken() const {
    return core_;
}

std::size_t HttpClient::runningRequestCount() const {
    return core_->running.size();
}

std::uint64_t HttpClient::startTransfer(std::shared_ptr<HttpRequest> request,
                                        detail::TransferSpec spec) {
    std::uint64_t id = ++core_->nextId;
    core_->running[id] = std::move(request);
    auto sink = std::make_unique<PostingSink>(core_, id);
    worker_->add(std::make_unique<detail::CurlTransfer>(id, std::move(spec), std::move(sink)));
    return id;
}

void HttpClient::cancelTransfer(std::uint64_t id) {
    auto it = core_->running.find(id);
    if (it == core_->running.end())
        return;
    core_->cancelled.emplace(id, std::move(it->second));
    core_->running.erase(it);
    worker_->cancel(id);
    // Behind every event the transfer posted so far, and before the request's own failure.
    RunLoop::main().post([core = std::weak_ptr<Core>(core_), id] {
        if (auto c = core.lock())
            c->cancelled.erase(id);
    });
}

}  // namespace platform
