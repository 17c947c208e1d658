#pragma once
// The image loader: pictures by URL for image views and buttons, through a memory cache, a
// disk cache and the HTTP client.
//
// Design. A load names a URL and a receiver (held weakly). The loader answers each load
// exactly once on the main thread, unless the receiver's loads are cancelled first or the
// receiver has gone: with the picture and where it came from, or with a failure. A picture in
// the memory cache, a URL that failed before in this run and an address that is not http or
// https are answered at once, inside loadImage(); everything else later, from the main loop.
//
// Loads of one URL share one lookup and one download; the receivers wait together. The disk
// lookup, the decoding and the writing of cache files run on one background thread; the
// download runs on the HTTP client's thread. A download that fails (no connection, time-out,
// an answer outside 2xx such as a 404 page, a body that is not a picture) marks its URL failed
// for the rest of the loader's life: later loads of it fail at once and ask nothing.
//
// Cancelling a receiver's loads drops it from every URL it waits for; a download nobody waits
// for any more is cancelled. Destroying the loader cancels everything without answers.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/widgets/RemoteImageReceiver.h"

namespace platform {

class HttpClient;
class MemoryImageCache;

struct RemoteImageLoaderOptions {
    // Where the disk cache lives; empty: "ImageCache" in the app's caches folder.
    std::string cacheFolder;
    std::size_t memoryLimitBytes = 24u << 20;
    std::uint64_t diskLimitBytes = 64u << 20;
    double timeOutSeconds = 30;
    // The client downloads run on; null: the shared one.
    HttpClient* client = nullptr;
};

class RemoteImageLoader final {
  public:
    // The one loader of the program, over the app's caches folder. It is never destroyed, but
    // its worker stops when the program exits, before the crypto library that names the cache
    // files cleans itself up.
    static RemoteImageLoader& shared();

    explicit RemoteImageLoader(RemoteImageLoaderOptions options = {});
    ~RemoteImageLoader();
    RemoteImageLoader(const RemoteImageLoader&) = delete;
    RemoteImageLoader& operator=(const RemoteImageLoader&) = delete;

    void loadImage(const std::string& url, const std::shared_ptr<RemoteImageReceiver>& receiver);
    // Drops every pending load of `receiver`: none of them is answered afterwards.
    void cancelLoads(const RemoteImageReceiver* receiver);

    // Whether `url` failed before, so that loads of it are not tried again.
    bool hasFailed(const std::string& url) const;
    // URLs being looked up or downloaded.
    std::size_t pendingUrlCount() const;
    const std::string& cacheFolder() const;
    MemoryImageCache& memoryCache();

    // Only http and https addresses (the scheme without regard to case) are loaded.
    static bool isLoadableUrl(const std::string& url);

    // Lets the cache job under way end and drops the others, for good: loads that need the disk
    // afterwards are not answered (the shared loader's stop at exit).
    void stopDiskWork();

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace platform
