/*
 * Reads a picture on a worker thread while the caller waits, and keeps each result by URL, null
 * included, so a failed address is not tried again.
 */
#include "core/ui/widgets/SynchronousPictureReader.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/net/SyncFetch.h"
#include "platform/web/WebAddress.h"

namespace core {

namespace {

platform::Bytes fetchBytes(const std::string& url, double limitSeconds) {
    platform::FetchResult fetched = platform::SyncFetch::get(url, limitSeconds);
    const int status = fetched.response.statusCode;
    if (!fetched.ok() || status < 200 || status >= 300)
        return {};
    return fetched.response.body;
}

}  // namespace

platform::ImagePtr SynchronousPictureReader::read(const std::string& url) {
    if (auto found = read_.find(url); found != read_.end())
        return found->second;
    platform::ImagePtr picture;
    const std::string scheme = platform::urlScheme(url);
    if (scheme == "http" || scheme == "https") {
        auto promise = std::make_shared<std::promise<platform::Bytes>>();
        std::future<platform::Bytes> answer = promise->get_future();
        // The thread captures copies and a shared promise, not this, so it can still deliver after
        // the caller has given up and the reader has gone.
        std::thread([promise, url, limit = limitSeconds_] {
            promise->set_value(fetchBytes(url, limit));
        }).detach();
        auto limit = std::chrono::duration<double>(limitSeconds_);
        // The wait has the same limit as the fetch and ends by itself even if the fetch runs
        // longer.
        if (answer.wait_for(limit) == std::future_status::ready) {
            platform::Bytes data = answer.get();
            if (!data.empty())
                picture = platform::Image::imageWithData(data);
        }
    }
    read_[url] = picture;
    return picture;
}

}  // namespace core
