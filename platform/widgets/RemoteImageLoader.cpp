/*
 * Fetches pictures through three sources in turn: memory, disk, then HTTP. A load that neither the
 * failed set nor the memory cache settles joins the entry of its URL or creates one; a new entry
 * passes through a disk lookup, a download and a decode. Queue jobs work on the disk cache and
 * picture bytes alone and post their results to the main loop, where the entries, the failed set
 * and the memory cache are updated. Results carry the URL and the entry's id, so one that arrives
 * for a dropped entry finds no waiters. Both success and failure end in answer(), which empties
 * and removes the entry.
 */
#include "platform/widgets/RemoteImageLoader.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/widgets/BackgroundQueue.h"
#include "platform/widgets/DiskImageCache.h"
#include "platform/widgets/MemoryImageCache.h"

namespace platform {

namespace {

// The raw key is only compared, never dereferenced, so cancel() can still match a receiver whose
// weak pointer has already expired.
struct Waiter {
    const RemoteImageReceiver* key;
    std::weak_ptr<RemoteImageReceiver> receiver;
};

// cancel() reads the stage: it drops an entry nobody waits for only during Download. Disk lookups
// and decodes run to their end, and their entries are removed then.
enum class Stage { DiskLookup, Download, Decode };

// The work in flight for one URL, shared by its waiters. `answering` is set while answer() walks
// the waiters, so that a cancel() made from inside an answer does not erase the entry under it.
struct Entry {
    std::uint64_t id = 0;
    Stage stage = Stage::DiskLookup;
    bool answering = false;
    std::vector<Waiter> waiters;
    std::shared_ptr<HttpRequest> request;
};

std::string lowerScheme(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos)
        return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

std::string defaultCacheFolder() {
    return joinPath(AppFolders::current().cachesDirectory(), "ImageCache");
}

}  // namespace

// Held by shared_ptr so that jobs and request callbacks can keep weak references: work that ends
// after the loader has gone finds no Core and does nothing.
struct RemoteImageLoader::Core : std::enable_shared_from_this<Core> {
    // The parameter hides the member of the same name and has been moved from, so the later
    // initialisers must read this->options. That member is declared first and is therefore ready
    // for them.
    explicit Core(RemoteImageLoaderOptions options)
        : options(std::move(options)),
          memory(this->options.memoryLimitBytes),
          disk(this->options.cacheFolder, this->options.diskLimitBytes),
          client(this->options.client ? this->options.client : &HttpClient::shared()) {}

    ~Core() {
        // Requests lose their callbacks before they are cancelled, so none reports back into a
        // Core being destroyed.
        for (auto& [url, entry] : entries)
            if (entry.request)
                entry.request->clearDelegatesAndCancel();
    }

    void load(const std::string& url, const std::shared_ptr<RemoteImageReceiver>& receiver);
    void cancel(const RemoteImageReceiver* receiver);
    void startDiskLookup(const std::string& url, std::uint64_t id);
    void diskLookupEnded(const std::string& url, std::uint64_t id, ImagePtr image);
    void startDownload(Entry& entry, const std::string& url);
    void downloadEnded(const std::string& url, std::uint64_t id, HttpRequest& request);
    void decodeEnded(const std::string& url, std::uint64_t id, ImagePtr image);
    void fail(const std::string& url, std::uint64_t id, const std::string& reason);
    // Answers every receiver still waiting for `url` (entry `id`) and drops the entry.
    void answer(const std::string& url, std::uint64_t id, const ImagePtr& image, ImageOrigin origin,
                const std::string& reason);
    Entry* entryFor(const std::string& url, std::uint64_t id);

    RemoteImageLoaderOptions options;
    MemoryImageCache memory;
    std::unordered_set<std::string> failed;
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t nextId = 1;
    // The disk cache is used only by jobs of the queue; the queue goes first (it joins its
    // thread), so no job outlives the cache.
    DiskImageCache disk;
    HttpClient* client;
    BackgroundQueue queue;
};

// The id tells apart successive entries of one URL. If entry 1 is dropped and the URL is loaded
// again as entry 2, a late result with id 1 gets null here and cannot answer the new waiters.
Entry* RemoteImageLoader::Core::entryFor(const std::string& url, std::uint64_t id) {
    auto found = entries.find(url);
    if (found == entries.end() || found->second.id != id)
        return nullptr;
    return &found->second;
}

void RemoteImageLoader::Core::load(const std::string& url,
                                   const std::shared_ptr<RemoteImageReceiver>& receiver) {
    if (!receiver)
        return;
    if (!isLoadableUrl(url)) {
        receiver->remoteImageDidFail(url, "image loader: only http and https addresses load");
        return;
    }
    if (failed.count(url)) {
        receiver->remoteImageDidFail(url, "image loader: this address failed before");
        return;
    }
    if (ImagePtr image = memory.imageForUrl(url)) {
        receiver->remoteImageDidLoad(url, image, ImageOrigin::MemoryCache);
        return;
    }
    auto [it, isNew] = entries.try_emplace(url);
    Entry& entry = it->second;
    // A receiver that loads the same URL twice is listed twice and answered twice; cancel()
    // removes both places.
    entry.waiters.push_back(Waiter{receiver.get(), receiver});
    // An entry already in flight needs no new work, whatever its stage: the newcomer shares its
    // result.
    if (!isNew)
        return;
    entry.id = nextId++;
    startDiskLookup(url, entry.id);
}

void RemoteImageLoader::Core::startDiskLookup(const std::string& url, std::uint64_t id) {
    // The job locks the weak reference only back on the main loop. A strong one released on the
    // worker could run ~Core there, and the queue would then have to join its own thread.
    std::weak_ptr<Core> weak = shared_from_this();
    DiskImageCache* cache = &disk;
    queue.add([weak, cache, url, id] {
        ImagePtr image;
        if (std::optional<Bytes> data = cache->dataForUrl(url)) {
            image = Image::imageWithData(*data);
            if (!image)
                cache->removeDataForUrl(url);  // damaged: download it again
        }
        RunLoop::main().post([weak, url, id, image] {
            if (auto core = weak.lock())
                core->diskLookupEnded(url, id, image);
        });
    });
}

void RemoteImageLoader::Core::diskLookupEnded(const std::string& url, std::uint64_t id,
                                              ImagePtr image) {
    if (image) {
        // The picture is kept even if all waiters were cancelled meanwhile; answer() then just
        // removes the entry.
        memory.setImage(url, image);
        answer(url, id, image, ImageOrigin::DiskCache, {});
        return;
    }
    Entry* entry = entryFor(url, id);
    if (!entry)
        return;
    // cancel() leaves an entry in the lookup stage with no waiters, and this keeps it from
    // starting a download. Receivers that went away without cancelling still count as waiters
    // here.
    if (entry->waiters.empty()) {
        entries.erase(url);
        return;
    }
    startDownload(*entry, url);
}

void RemoteImageLoader::Core::startDownload(Entry& entry, const std::string& url) {
    entry.stage = Stage::Download;
    auto request = HttpRequest::requestWithUrl(url);
    request->setTimeOutSeconds(options.timeOutSeconds);
    request->setRedirectPolicy(RedirectPolicy::Follow);
    std::weak_ptr<Core> weak = shared_from_this();
    std::uint64_t id = entry.id;
    // Both outcomes share this handler, and downloadEnded() tells them apart by request.error().
    // It captures no owning pointer to the request, which would form a cycle.
    auto ended = [weak, url, id](HttpRequest& done) {
        if (auto core = weak.lock())
            core->downloadEnded(url, id, done);
    };
    request->onFinished = ended;
    request->onFailed = ended;
    // Stored before the start so that cancel() and ~Core can reach the running request.
    entry.request = request;
    request->startAsynchronous(*client);
}

void RemoteImageLoader::Core::downloadEnded(const std::string& url, std::uint64_t id,
                                            HttpRequest& request) {
    Entry* entry = entryFor(url, id);
    if (!entry)
        return;
    entry->request.reset();
    if (request.error()) {
        fail(url, id, "image loader: " + request.error()->description());
        return;
    }
    int status = request.responseStatusCode();
    // Only 200 to 299 goes on to decoding; a 404 would otherwise have its error page handed to the
    // decoder.
    if (status < 200 || status > 299) {
        fail(url, id, "image loader: the server answered " + std::to_string(status));
        return;
    }
    // From here cancel() keeps the entry, so bytes already downloaded still reach the caches, and
    // a new load joins instead of downloading again.
    entry->stage = Stage::Decode;
    std::weak_ptr<Core> weak = shared_from_this();
    DiskImageCache* cache = &disk;
    queue.add([weak, cache, url, id, data = request.responseData()] {
        ImagePtr image = Image::imageWithData(data);
        // Storing only after a successful decode keeps error pages and other non-pictures out of
        // the disk cache.
        if (image)
            (void)cache->storeData(url, data);  // a cache that cannot be written only costs time
        RunLoop::main().post([weak, url, id, image] {
            if (auto core = weak.lock())
                core->decodeEnded(url, id, image);
        });
    });
}

void RemoteImageLoader::Core::decodeEnded(const std::string& url, std::uint64_t id,
                                          ImagePtr image) {
    if (!image) {
        fail(url, id, "image loader: the answer is not a picture");
        return;
    }
    memory.setImage(url, image);
    answer(url, id, image, ImageOrigin::Download, {});
}

void RemoteImageLoader::Core::fail(const std::string& url, std::uint64_t id,
                                   const std::string& reason) {
    // Marked before answering: a receiver that retries from inside its failure answer is refused
    // at once instead of joining the entry being emptied.
    failed.insert(url);
    answer(url, id, nullptr, ImageOrigin::Download, reason);
}

void RemoteImageLoader::Core::answer(const std::string& url, std::uint64_t id,
                                     const ImagePtr& image, ImageOrigin origin,
                                     const std::string& reason) {
    Entry* entry = entryFor(url, id);
    if (!entry)
        return;
    entry->answering = true;
    // A receiver's answer may cancel other receivers' loads or load again: take the waiters
    // one by one from the live entry, so a cancelled one is never answered. New loads of this
    // URL do not join it (the picture is in the memory cache, or the URL has failed).
    auto self = shared_from_this();
    // The entry is looked up again on each pass, not held across a callback that may run load() or
    // cancel() and change the map.
    while ((entry = entryFor(url, id)) && !entry->waiters.empty()) {
        Waiter waiter = entry->waiters.front();
        // Removed before the call, so the receiver can cancel or load during its answer without
        // disturbing this loop.
        entry->waiters.erase(entry->waiters.begin());
        auto receiver = waiter.receiver.lock();
        if (!receiver)
            continue;
        if (image)
            receiver->remoteImageDidLoad(url, image, origin);
        else
            receiver->remoteImageDidFail(url, reason);
    }
    if (entryFor(url, id))
        entries.erase(url);
}

// With A and B waiting for one URL, cancelling A leaves the download running for B, and cancelling
// B then ends it. Erasing inside the first loop would invalidate its iterator, so abandoned URLs
// are collected and dropped afterwards.
void RemoteImageLoader::Core::cancel(const RemoteImageReceiver* receiver) {
    std::vector<std::string> abandoned;
    for (auto& [url, entry] : entries) {
        auto& waiters = entry.waiters;
        waiters.erase(std::remove_if(waiters.begin(), waiters.end(),
                                     [&](const Waiter& w) { return w.key == receiver; }),
                      waiters.end());
        if (waiters.empty() && !entry.answering && entry.stage == Stage::Download)
            abandoned.push_back(url);
    }
    for (const auto& url : abandoned) {
        auto found = entries.find(url);
        // The request is moved out and its entry erased before the cancel, so the map is already
        // consistent when the request is stopped.
        auto request = std::move(found->second.request);
        entries.erase(found);
        if (request)
            request->clearDelegatesAndCancel();
    }
}

RemoteImageLoader& RemoteImageLoader::shared() {
    static RemoteImageLoader* loader = [] {
        // The digest that names cache files starts the crypto library, which registers its
        // own clean-up at exit; the stop registered after it runs before it.
        md5Hex(std::string_view());
        auto* made = new RemoteImageLoader();
        // The lambda needs no capture because `loader` is static, and it is assigned by the time
        // the exit handler runs.
        std::atexit([] { loader->stopDiskWork(); });
        return made;
    }();
    return *loader;
}

void RemoteImageLoader::stopDiskWork() {
    core_->queue.stop();
}

RemoteImageLoader::RemoteImageLoader(RemoteImageLoaderOptions options) {
    // Resolved before Core is built, so the disk cache and cacheFolder() both see the actual path.
    if (options.cacheFolder.empty())
        options.cacheFolder = defaultCacheFolder();
    core_ = std::make_shared<Core>(std::move(options));
}

RemoteImageLoader::~RemoteImageLoader() = default;

void RemoteImageLoader::loadImage(const std::string& url,
                                  const std::shared_ptr<RemoteImageReceiver>& receiver) {
    auto core = core_;  // an answer may destroy the loader
    core->load(url, receiver);
}

void RemoteImageLoader::cancelLoads(const RemoteImageReceiver* receiver) {
    core_->cancel(receiver);
}

bool RemoteImageLoader::hasFailed(const std::string& url) const {
    return core_->failed.count(url) != 0;
}

// Counts entries being decoded too, and those whose waiters were all cancelled but whose queue job
// has not reported back.
std::size_t RemoteImageLoader::pendingUrlCount() const {
    return core_->entries.size();
}

const std::string& RemoteImageLoader::cacheFolder() const {
    return core_->options.cacheFolder;
}

MemoryImageCache& RemoteImageLoader::memoryCache() {
    return core_->memory;
}

bool RemoteImageLoader::isLoadableUrl(const std::string& url) {
    std::string scheme = lowerScheme(url);
    if (scheme != "http" && scheme != "https")
        return false;
    return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

}  // namespace platform
