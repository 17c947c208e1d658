/*
 * Keeps pictures in a list ordered by use, with a map from URL to list node for quick lookup. The
 * list, the map and total_ must change together.
 */
#include "platform/widgets/MemoryImageCache.h"

namespace platform {

std::size_t MemoryImageCache::costOf(const Image& image) {
    return static_cast<std::size_t>(image.pixelWidth()) *
           static_cast<std::size_t>(image.pixelHeight()) * 4;
}

ImagePtr MemoryImageCache::imageForUrl(const std::string& url) {
    auto found = entries_.find(url);
    if (found == entries_.end())
        return nullptr;
    // Splicing moves the node without copying it, so the iterator held in the map stays valid.
    order_.splice(order_.begin(), order_, found->second);
    return found->second->image;
}

void MemoryImageCache::setImage(const std::string& url, ImagePtr image) {
    removeImage(url);
    if (!image)
        return;
    std::size_t cost = costOf(*image);
    if (cost > limit_)
        return;
    // The old entry is already gone, so its cost is not counted twice. With limit 1000 and cost
    // 300, the rest is trimmed to 700; the check above keeps the subtraction from wrapping.
    trimTo(limit_ - cost);
    order_.push_front(Entry{url, std::move(image), cost});
    entries_[url] = order_.begin();
    total_ += cost;
}

void MemoryImageCache::removeImage(const std::string& url) {
    auto found = entries_.find(url);
    if (found == entries_.end())
        return;
    total_ -= found->second->cost;
    order_.erase(found->second);
    entries_.erase(found);
}

void MemoryImageCache::removeAll() {
    order_.clear();
    entries_.clear();
    total_ = 0;
}

void MemoryImageCache::trimTo(std::size_t limit) {
    while (total_ > limit && !order_.empty()) {
        const Entry& oldest = order_.back();
        total_ -= oldest.cost;
        // The map entry goes first because `oldest` refers into the node that pop_back destroys.
        entries_.erase(oldest.url);
        order_.pop_back();
    }
}

}  // namespace platform
