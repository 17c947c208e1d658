/*
 * Answers requests for the bytes at a URL from a bounded memory store, or by an asynchronous
 * download when the store has none. A lookup either posts the held bytes at once or starts a
 * request, which downloads_ keeps until its callback comes. A good answer is posted first and then
 * put at the front of the list, which pushes out the oldest entries. cacheArray_ gives the order
 * and cacheDic_ the bytes; both change together under lock_, so each listed URL has its data.
 */
#include "core/ui/widgets/KVNetDataCacheManager.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpRequest.h"
#include "platform/web/WebAddress.h"

namespace core {

using platform::Value;

namespace {

constexpr const char* kUserInfoUrl = "url";
constexpr const char* kUserInfoIndex = "index";

bool isDownloadable(const std::string& url) {
    std::string scheme = platform::urlScheme(url);
    return scheme == "http" || scheme == "https";
}

}  // namespace

std::shared_ptr<KVNetDataCacheManager> KVNetDataCacheManager::getInstance() {
    std::lock_guard guard(platform::classLock<KVNetDataCacheManager>());
    static const std::shared_ptr<KVNetDataCacheManager> shared =
        std::make_shared<KVNetDataCacheManager>();
    return shared;
}

KVNetDataCacheManager::~KVNetDataCacheManager() {
    // The requests may outlive this object, so they are cut from their callbacks and stopped here.
    for (const auto& request : downloads_)
        request->clearDelegatesAndCancel();
}

void KVNetDataCacheManager::sendNotificationWithKey(const std::string& url, const Value& data,
                                                    const Value& index) {
    platform::Dictionary answer;
    answer.set(kKVNetDataCacheURLKey, url);
    if (!data.isNil()) {
        answer.set(kKVNetDataCacheData, data);
        if (!index.isNil())
            answer.set(kKVNetDataCacheIndex, index);
    }
    platform::NotificationCenter::defaultCenter().post(kKVNetDataCacheNotification,
                                                       Value(std::move(answer)));
}

void KVNetDataCacheManager::getDataWithURL(const std::string& url) {
    getDataWithURL(url, -1);
}

void KVNetDataCacheManager::getDataWithURL(const std::string& url, std::int32_t index) {
    if (url.empty())
        return;
    platform::RecursiveLock::Guard guard(lock_);
    if (std::find(cacheArray_.begin(), cacheArray_.end(), url) != cacheArray_.end()) {
        // Observers run under the lock; they may ask again on this thread.
        sendNotificationWithKey(url, cacheDic_[url], Value(index));
        return;
    }
    if (!isDownloadable(url))
        return;
    auto request = platform::HttpRequest::requestWithUrl(url);
    platform::Dictionary info{{kUserInfoUrl, url}};
    if (index >= 0)
        info.set(kUserInfoIndex, Value(index));
    request->setUserInfo(std::move(info));
    // The callbacks hold the manager weakly: downloads_ owns the request, so a strong pointer
    // would form a cycle that keeps both alive.
    std::weak_ptr<KVNetDataCacheManager> weak = weak_from_this();
    request->onFinished = [weak](platform::HttpRequest& finished) {
        if (auto self = weak.lock())
            self->downloadFinished(finished);
    };
    request->onFailed = [weak](platform::HttpRequest& failed) {
        if (auto self = weak.lock())
            self->downloadFailed(failed);
    };
    // Put in the set before the start, so the callback finds the request there to erase.
    downloads_.insert(request);
    request->startAsynchronous();
}

void KVNetDataCacheManager::downloadFailed(platform::HttpRequest& request) {
    downloads_.erase(request.shared_from_this());
}

void KVNetDataCacheManager::downloadFinished(platform::HttpRequest& request) {
    // The set may own the last reference; keep holds the request while its status, user info and
    // data are read below.
    auto keep = request.shared_from_this();
    downloads_.erase(keep);
    const int status = request.responseStatusCode();
    if (status < 200 || status >= 300)
        return;  // an error page is no data
    const std::string url = request.userInfo()[kUserInfoUrl].text();
    const Value index = request.userInfo()[kUserInfoIndex];
    platform::Bytes data = request.responseData();
    sendNotificationWithKey(url, Value(data), index);
    hold(url, std::move(data));
}

void KVNetDataCacheManager::hold(const std::string& url, platform::Bytes data) {
    platform::RecursiveLock::Guard guard(lock_);
    // With b, a held, downloading a again takes out the old a and gives a, b. Without this the
    // list would hold a twice, and dropping the older one would remove data still listed.
    cacheArray_.erase(std::remove(cacheArray_.begin(), cacheArray_.end(), url), cacheArray_.end());
    cacheArray_.insert(cacheArray_.begin(), url);
    cacheDic_.set(url, Value(std::move(data)));
    // A 21st URL drops the last in the list. Its data goes first, while back() still names the
    // key.
    while (cacheArray_.size() > kCapacity) {
        cacheDic_.remove(cacheArray_.back());
        cacheArray_.pop_back();
    }
}

void KVNetDataCacheManager::freeMemory() {
    platform::RecursiveLock::Guard guard(lock_);
    cacheArray_.clear();
    cacheDic_.clear();
}

std::vector<std::string> KVNetDataCacheManager::cacheArray() const {
    platform::RecursiveLock::Guard guard(lock_);
    return cacheArray_;
}

std::optional<platform::Bytes> KVNetDataCacheManager::dataForUrl(const std::string& url) const {
    platform::RecursiveLock::Guard guard(lock_);
    if (const Value* data = cacheDic_.find(url))
        return data->bytes();
    return std::nullopt;
}

}  // namespace core
