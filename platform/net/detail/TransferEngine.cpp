/*
 * Drives transfers through a libcurl multi handle: add() prepares one and hands its easy handle
 * over, perform() moves them all on and collects results, and wait() sleeps between rounds.
 * Transfers are owned by id, while a second map leads from the easy handle libcurl reports back to
 * that id. Both maps and the multi handle have to change together, so a handle leaves the multi
 * before its transfer is destroyed.
 */
#include "platform/net/detail/TransferEngine.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::detail {

namespace {
CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

void* newMulti() {
    // Global set-up must happen once per process, before the first multi handle; engines built at
    // the same time on different threads wait here for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_multi_init();
}
}  // namespace

TransferEngine::TransferEngine() : multi_(newMulti()) {}

TransferEngine::~TransferEngine() {
    // Easy handles are detached first, then destroyed with their transfers, and the multi handle
    // goes last, the order libcurl requires.
    for (auto& [id, transfer] : transfers_) {
        if (transfer->handle())
            curl_multi_remove_handle(multiOf(multi_), static_cast<CURL*>(transfer->handle()));
    }
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
}

void TransferEngine::add(std::unique_ptr<CurlTransfer> transfer) {
    // The easy handle exists only after prepare(), so the maps are filled afterwards. A transfer
    // that fails here is destroyed on return without having reported a start.
    if (!transfer->prepare(steadySeconds()))
        return;  // its end is reported
    transfer->reportStarted();
    void* handle = transfer->handle();
    std::uint64_t id = transfer->id();
    byHandle_[handle] = id;
    transfers_[id] = std::move(transfer);
    curl_multi_add_handle(multiOf(multi_), static_cast<CURL*>(handle));
}

void TransferEngine::drop(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end())
        return;
    if (void* handle = it->second->handle()) {
        curl_multi_remove_handle(multiOf(multi_), static_cast<CURL*>(handle));
        byHandle_.erase(handle);
    }
    transfers_.erase(it);
}

void TransferEngine::cancel(std::uint64_t id) {
    drop(id);
}

// Takes the id by value because the caller passes it from a byHandle_ entry that is erased here.
void TransferEngine::finish(std::uint64_t id, int code) {
    auto it = transfers_.find(id);
    if (it == transfers_.end())
        return;
    CurlTransfer& t = *it->second;
    curl_multi_remove_handle(multiOf(multi_), static_cast<CURL*>(t.handle()));
    byHandle_.erase(t.handle());
    // A rerun gets a fresh easy handle, so it is registered again under the same id. If prepare()
    // fails, the end is already reported and the transfer is just erased.
    if (t.complete(code) && t.prepare(steadySeconds())) {
        byHandle_[t.handle()] = id;
        curl_multi_add_handle(multiOf(multi_), static_cast<CURL*>(t.handle()));
        return;
    }
    transfers_.erase(id);
}

void TransferEngine::perform() {
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        auto it = byHandle_.find(msg->easy_handle);
        if (it != byHandle_.end())
            finish(it->second, msg->data.result);
    }
    double now = steadySeconds();
    // Ids are collected first, since erasing from the map while looping over it would invalidate
    // the loop's iterator.
    std::vector<std::uint64_t> idle;
    for (auto& [id, transfer] : transfers_) {
        if (now > transfer->deadline())
            idle.push_back(id);
    }
    for (std::uint64_t id : idle) {
        auto it = transfers_.find(id);
        curl_multi_remove_handle(multiOf(multi_), static_cast<CURL*>(it->second->handle()));
        byHandle_.erase(it->second->handle());
        it->second->timeOut();
        transfers_.erase(it);
    }
}

void TransferEngine::wait(double maxSeconds) {
    long curlMs = -1;
    curl_multi_timeout(multiOf(multi_), &curlMs);
    double limit = maxSeconds;
    if (curlMs >= 0)
        limit = std::min(limit, curlMs / 1000.0);
    double now = steadySeconds();
    for (auto& [id, transfer] : transfers_)
        limit = std::min(limit, transfer->deadline() - now);
    // Rounds up to whole milliseconds so the poll doesn't wake just before a deadline and spin:
    // 0.0105 s gives 11 ms. A deadline already passed gives 0, which polls without sleeping.
    int ms = static_cast<int>(std::max(0.0, limit) * 1000 + 0.999);
    if (ms == 0 && curlMs != 0 && limit > 0)
        ms = 1;
    curl_multi_poll(multiOf(multi_), nullptr, 0, ms, nullptr);
}

void TransferEngine::wakeup() {
    curl_multi_wakeup(multiOf(multi_));
}

}  // namespace platform::detail
