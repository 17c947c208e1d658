/*
 * Moves requests from a waiting list to a running list as places free up, and passes their events
 * on to the queue's callbacks. A request enters through addOperation, is begun by startMore, and
 * leaves through requestEnded, which counts it, may cancel the rest, and calls startMore again.
 * The byte and request counts outlive the requests they came from, until reset zeroes them. The
 * final notice is posted to the main run loop and checked again when it runs, so a queue refilled
 * meanwhile stays quiet.
 */
#include "platform/net/RequestQueue.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace platform {

namespace {
// Finds by address, not by equal content. False means the request had already left the list, which
// requestEnded relies on.
bool removeRequest(std::vector<std::shared_ptr<HttpRequest>>& list, const HttpRequest& request) {
    auto it = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<HttpRequest>& r) {
        return r.get() == &request;
    });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
}  // namespace

std::shared_ptr<RequestQueue> RequestQueue::queue() {
    return std::make_shared<RequestQueue>(Passkey{});
}

RequestQueue::RequestQueue(Passkey) {}

RequestQueue::~RequestQueue() {
    // The requests' back references are already empty, so none of them calls back in here.
    std::vector<std::shared_ptr<HttpRequest>> all = operations();
    // The copy above keeps the requests alive while both lists are emptied ahead of the
    // cancellations.
    waiting_.clear();
    running_.clear();
    for (auto& request : all)
        request->clearDelegatesAndCancel();
}

void RequestQueue::reset() {
    onRequestStarted = nullptr;
    onRequestFinished = nullptr;
    onRequestFailed = nullptr;
    onRequestRedirected = nullptr;
    onProgress = nullptr;
    onQueueFinished = nullptr;
    receiver_.reset();
    hasReceiver_ = false;
    // The requests leave first, so their cancellations reach neither this queue nor whatever
    // callbacks it is given next.
    std::vector<std::shared_ptr<HttpRequest>> all = operations();
    waiting_.clear();
    running_.clear();
    for (auto& request : all) {
        // Must precede cancel(): with the link gone, the request has no queue to report to.
        request->queue_.reset();
        request->cancel();
    }
    finishPosted_ = false;
    counted_.clear();
    totalBytes_ = readBytes_ = 0;
    added_ = ended_ = 0;
    suspended_ = true;
    accurateProgress_ = false;
    cancelOnFailure_ = true;
    maxConcurrent_ = kDefaultMaxConcurrentOperationCount;
}

// Raising the limit fills the new places at once. Lowering it stops nothing that runs: with 4
// running and a new limit of 2, the next one starts when 1 is left.
void RequestQueue::setMaxConcurrentOperationCount(int count) {
    maxConcurrent_ = count;
    startMore();
}

void RequestQueue::setReceiver(std::weak_ptr<void> receiver) {
    receiver_ = std::move(receiver);
    // An empty weak pointer looks the same as an expired one, so this flag tells "no receiver
    // named" (calls allowed) from "receiver gone" (calls stop).
    hasReceiver_ = true;
}

void RequestQueue::addOperation(std::shared_ptr<HttpRequest> request) {
    // Null and requests that are past Ready are ignored, so adding the same request twice counts
    // it once.
    if (!request || request->state_ != HttpRequest::State::Ready)
        return;
    request->state_ = HttpRequest::State::Queued;
    request->queue_ = weak_from_this();
    counted_[request.get()] = Counted{};
    ++added_;
    // Takes back a final notice that is posted but has not run yet, since the posted call looks at
    // this flag.
    finishPosted_ = false;
    waiting_.push_back(std::move(request));
    startMore();
}

void RequestQueue::setSuspended(bool suspended) {
    suspended_ = suspended;
    startMore();
}

void RequestQueue::startMore() {
    while (!suspended_ && !cancelling_ && !waiting_.empty() &&
           (maxConcurrent_ <= 0 || running_.size() < static_cast<std::size_t>(maxConcurrent_))) {
        std::shared_ptr<HttpRequest> next = waiting_.front();
        waiting_.erase(waiting_.begin());
        // Listed as running before begin(), so that a request ending inside that call is found by
        // requestEnded. The loop's conditions are read afresh for the next one.
        running_.push_back(next);
        next->begin(HttpClient::shared());
    }
}

void RequestQueue::cancelAllOperations() {
    std::vector<std::shared_ptr<HttpRequest>> all = operations();
    // While this is set startMore does nothing; otherwise a place freed by one cancellation would
    // start a waiting request that is about to be cancelled too.
    cancelling_ = true;
    for (auto& request : all)
        request->cancel();
    cancelling_ = false;
}

std::vector<std::shared_ptr<HttpRequest>> RequestQueue::operations() const {
    // Running requests were added before every waiting one.
    std::vector<std::shared_ptr<HttpRequest>> all = running_;
    all.insert(all.end(), waiting_.begin(), waiting_.end());
    return all;
}

void RequestQueue::requestStarted(HttpRequest& request) {
    if (mayCall() && onRequestStarted)
        onRequestStarted(request);
}

void RequestQueue::requestFinished(HttpRequest& request) {
    if (mayCall() && onRequestFinished)
        onRequestFinished(request);
}

void RequestQueue::requestFailed(HttpRequest& request) {
    if (mayCall() && onRequestFailed)
        onRequestFailed(request);
}

void RequestQueue::requestRedirected(HttpRequest& request) {
    if (mayCall() && onRequestRedirected)
        onRequestRedirected(request, request.redirectUrl());
}

void RequestQueue::requestProgressed(HttpRequest& request) {
    auto it = counted_.find(&request);
    if (it == counted_.end())
        return;
    // Adds just the change since the last report. The arithmetic is unsigned and wraps, so a
    // shrinking value works as well: a length going from 1000 to 400 lowers the total by 600.
    totalBytes_ += request.contentLength() - it->second.length;
    readBytes_ += request.totalBytesRead() - it->second.read;
    it->second = Counted{request.contentLength(), request.totalBytesRead()};
    if (accurateProgress_)
        reportProgress();
}

void RequestQueue::reportProgress() {
    if (!mayCall() || !onProgress)
        return;
    if (accurateProgress_)
        onProgress(totalBytes_, readBytes_);
    else
        onProgress(added_, ended_);
}

void RequestQueue::requestEnded(HttpRequest& request, bool failed) {
    // A callback below may drop the last outside reference to the queue; this one keeps it alive
    // until the method returns.
    std::shared_ptr<RequestQueue> keep = shared_from_this();
    if (!removeRequest(running_, request) && !removeRequest(waiting_, request))
        return;
    // Its bytes stay counted; the entry goes, since the request may not outlive the queue.
    counted_.erase(&request);
    ++ended_;
    bool cleared = request.callbacksCleared_;
    if (!accurateProgress_ && !cleared)
        reportProgress();
    bool cancelledByOwner = request.isCancelled();
    // A request its owner cancelled does not take the others down, and the ones cancelled here do
    // not set off another round.
    if (failed && cancelOnFailure_ && !cancelledByOwner)
        cancelAllOperations();
    startMore();
    if (waiting_.empty() && running_.empty() && !finishPosted_) {
        finishPosted_ = true;
        std::weak_ptr<RequestQueue> weak = weak_from_this();
        // After the callbacks of requests cancelled just now, which are on their way too.
        RunLoop::main().post([weak] {
            std::shared_ptr<RequestQueue> queue = weak.lock();
            if (!queue || !queue->finishPosted_ || queue->requestsCount() > 0)
                return;
            if (queue->mayCall() && queue->onQueueFinished)
                queue->onQueueFinished();
        });
    }
}

}  // namespace platform
