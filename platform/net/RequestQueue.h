#pragma once
// A queue of requests that run a few at a time on the shared client.
//
// A new queue is suspended: requests added to it wait until start(). It runs at most
// maxConcurrentOperationCount requests at once (4 unless changed) in the order they were
// added; suspending stops it from starting more, running ones go on. The queue hears every
// event of its requests after the requests' own callbacks and passes them to its on...
// functions (guarded by the queue's receiver, when one is named). By default a request that
// fails cancels every other request of the queue, as the phone library did; switch that off
// with setShouldCancelAllRequestsOnFailure(false). A request cancelled with
// clearDelegatesAndCancel leaves the queue at once and the queue hears nothing of it.
//
// Progress: with accurate progress the queue reports bytes (the sum of its requests' content
// lengths and bytes read, as far as known); without it, requests (how many were added and how
// many have ended). Counts start over at reset().
//
// Destroying the queue cancels its requests with their callbacks cleared. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {

class RequestQueue final : public std::enable_shared_from_this<RequestQueue> {
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    using RequestCallback = std::function<void(HttpRequest&)>;
    using RedirectCallback = std::function<void(HttpRequest&, const std::string& newUrl)>;
    // With accurate progress: (content length, bytes read); otherwise (requests, ended).
    using ProgressCallback = std::function<void(std::uint64_t total, std::uint64_t done)>;

    static constexpr int kDefaultMaxConcurrentOperationCount = 4;

    static std::shared_ptr<RequestQueue> queue();
    explicit RequestQueue(Passkey);
    ~RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    // Cancels every request, forgets the queue's callbacks and receiver, zeroes the progress
    // counts and restores the defaults: suspended, no accurate progress, cancel on failure,
    // 4 at a time.
    void reset();
    void setShowAccurateProgress(bool on) { accurateProgress_ = on; }
    bool showAccurateProgress() const { return accurateProgress_; }
    void setShouldCancelAllRequestsOnFailure(bool on) { cancelOnFailure_ = on; }
    bool shouldCancelAllRequestsOnFailure() const { return cancelOnFailure_; }
    // 0 or less: no limit.
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const { return maxConcurrent_; }

    // Takes a request that has not been started; it runs when the queue lets it.
    void addOperation(std::shared_ptr<HttpRequest> request);
    // Un-suspends the queue (it starts suspended).
    void start() { setSuspended(false); }
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }
    // Cancels every request: each fails with HttpErrorCode::Cancelled.
    void cancelAllOperations();

    // The requests waiting or running, in the order they were added.
    std::vector<std::shared_ptr<HttpRequest>> operations() const;
    std::size_t requestsCount() const { return waiting_.size() + running_.size(); }
    std::uint64_t totalBytesToDownload() const { return totalBytes_; }
    std::uint64_t bytesDownloadedSoFar() const { return readBytes_; }

    void setReceiver(std::weak_ptr<void> receiver);
    RequestCallback onRequestStarted;
    RequestCallback onRequestFinished;
    RequestCallback onRequestFailed;
    // Set: a redirect that a request does not follow ends that request with this call.
    RedirectCallback onRequestRedirected;
    ProgressCallback onProgress;
    // Every request has ended (called once each time the queue runs empty).
    std::function<void()> onQueueFinished;

  private:
    friend class HttpRequest;
    struct Counted {
        std::uint64_t length = 0;
        std::uint64_t read = 0;
    };

    bool mayCall() const { return !hasReceiver_ || !receiver_.expired(); }
    void startMore();
    void reportProgress();

    // From the queue's requests.
    void requestStarted(HttpRequest& request);
    void requestFinished(HttpRequest& request);
    void requestFailed(HttpRequest& request);
    void requestRedirected(HttpRequest& request);
    void requestProgressed(HttpRequest& request);
    void requestEnded(HttpRequest& request, bool failed);

    std::vector<std::shared_ptr<HttpRequest>> waiting_;
    std::vector<std::shared_ptr<HttpRequest>> running_;
    bool suspended_ = true;
    bool accurateProgress_ = false;
    bool cancelOnFailure_ = true;
    int maxConcurrent_ = kDefaultMaxConcurrentOperationCount;
    bool cancelling_ = false;
    bool finishPosted_ = false;

    std::weak_ptr<void> receiver_;
    bool hasReceiver_ = false;

    std::unordered_map<const HttpRequest*, Counted> counted_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t readBytes_ = 0;
    std::uint64_t added_ = 0;
    std::uint64_t ended_ = 0;
};

}  // namespace platform
