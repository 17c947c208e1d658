#pragma once
// The shared in-memory store of downloaded data by URL. A caller asks for the bytes at a URL
// and the answer always comes as the notification "KVNetDataCacheNotification" on the default
// centre, whose object is a dictionary of "KVNetDataCacheURLKey" (the URL text as asked),
// "KVNetDataCacheData" (the bytes) and "KVNetDataCacheIndex" (the caller's index), built in that
// order and ending at the first missing value. Every observer hears every answer and compares
// the URL with the one it asked for.
//
// A held URL answers at once, inside the lookup, with the index as asked (also -1). A URL not
// held starts an asynchronous GET; its answer carries the index only when it is 0 or more. The
// data of the 20 most recently downloaded URLs is kept, evicted in download order (a lookup
// does not make a URL more recent); a URL downloaded again moves to the front, so it stands in
// the list once. A download that fails, or answers with a status other than 2xx, posts nothing
// and holds nothing. Only http and https addresses are downloaded.
//
// One re-entrant lock guards the list and the dictionary; the observers of a held URL run while
// it is held, so an observer may ask the cache again from inside the notification on the same
// thread. Main thread (the downloads answer there).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Locks.h"
#include "platform/foundation/Value.h"

namespace platform {
class HttpRequest;
}

namespace core {

inline constexpr const char* kKVNetDataCacheNotification = "KVNetDataCacheNotification";
inline constexpr const char* kKVNetDataCacheURLKey = "KVNetDataCacheURLKey";
inline constexpr const char* kKVNetDataCacheData = "KVNetDataCacheData";
inline constexpr const char* kKVNetDataCacheIndex = "KVNetDataCacheIndex";

class KVNetDataCacheManager final : public std::enable_shared_from_this<KVNetDataCacheManager> {
  public:
    static constexpr std::size_t kCapacity = 20;

    // The shared instance, made on first use.
    static std::shared_ptr<KVNetDataCacheManager> getInstance();

    KVNetDataCacheManager() = default;
    ~KVNetDataCacheManager();
    KVNetDataCacheManager(const KVNetDataCacheManager&) = delete;
    KVNetDataCacheManager& operator=(const KVNetDataCacheManager&) = delete;

    // Posts the answer for `url` with what is known of `data` and `index` (nil: missing), on
    // the calling thread.
    void sendNotificationWithKey(const std::string& url, const platform::Value& data,
                                 const platform::Value& index);

    // The lookup: nothing for an empty text; a held URL answers now with `index`; otherwise a
    // download starts (an address that is not http or https: nothing happens).
    void getDataWithURL(const std::string& url, std::int32_t index);
    // The lookup with index -1.
    void getDataWithURL(const std::string& url);

    // Forgets everything held (downloads under way still land).
    void freeMemory();

    // --- what it holds (tests and diagnostics) ----------------------------------------------
    // The held URLs, most recently downloaded first.
    std::vector<std::string> cacheArray() const;
    std::optional<platform::Bytes> dataForUrl(const std::string& url) const;
    std::size_t downloadsUnderWay() const { return downloads_.size(); }

  private:
    void downloadFinished(platform::HttpRequest& request);
    void downloadFailed(platform::HttpRequest& request);
    void hold(const std::string& url, platform::Bytes data);

    mutable platform::RecursiveLock lock_;
    // Most recently downloaded first; each URL once.
    std::vector<std::string> cacheArray_;
    platform::Dictionary cacheDic_;
    std::unordered_set<std::shared_ptr<platform::HttpRequest>> downloads_;
};

}  // namespace core
