#pragma once
// Decoded pictures kept in memory by URL, bounded by their bitmap bytes: when a new picture
// would pass the limit, the least recently used ones go first. A picture larger than the whole
// limit is not kept. Main thread only.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/ui/Image.h"

namespace platform {

class MemoryImageCache final {
  public:
    explicit MemoryImageCache(std::size_t limitBytes) : limit_(limitBytes) {}

    // The picture of `url`, which becomes the most recently used; null when not kept.
    ImagePtr imageForUrl(const std::string& url);
    void setImage(const std::string& url, ImagePtr image);
    void removeImage(const std::string& url);
    void removeAll();

    std::size_t totalBytes() const { return total_; }
    std::size_t limitBytes() const { return limit_; }
    std::size_t count() const { return entries_.size(); }
    // The bytes a picture counts for: four per pixel.
    static std::size_t costOf(const Image& image);

  private:
    struct Entry {
        std::string url;
        ImagePtr image;
        std::size_t cost;
    };
    void trimTo(std::size_t limit);

    std::size_t limit_;
    std::size_t total_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

}  // namespace platform
