#pragma once
// The reads of the list screens' next pages: a plain GET of the page address, escaped as a
// whole URL, whose answer is parsed as JSON. Read synchronously on the calling thread (the
// main thread waits) or asynchronously with the answer on the main thread.
//
// A read tells an answer from a failure: only a 2xx answer has `arrived` (its `answer` is nil
// when the body is not JSON); no connection, a time-out or another status is a failure, which
// a list must not take for an empty page. Both follow up to 10 redirects over http and https
// (a redirect to another scheme is a failure); the synchronous read ends within its time-out
// however slowly the answer drips in.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/SyncFetch.h"

namespace platform {
class HttpRequest;
}

namespace core {

struct ListPage {
    bool arrived = false;
    platform::Value answer;
};

// Reads `url` on the calling thread; `timeOutSeconds` bounds the whole read.
ListPage readListPageNow(std::string_view url,
                         double timeOutSeconds = platform::SyncFetch::kDefaultTimeOutSeconds);

// One asynchronous read. `onPage` runs once on the main thread, unless the read is cancelled
// or the reader destroyed first. Main thread only.
class ListPageReader final {
  public:
    ListPageReader() = default;
    ~ListPageReader();
    ListPageReader(const ListPageReader&) = delete;
    ListPageReader& operator=(const ListPageReader&) = delete;

    // Starts reading `url`, cancelling a read still under way.
    void start(std::string_view url, std::function<void(const ListPage&)> onPage);
    // Drops the read under way: its callback never runs.
    void cancel();
    bool isReading() const { return request_ != nullptr; }

  private:
    std::shared_ptr<platform::HttpRequest> request_;
};

}  // namespace core
