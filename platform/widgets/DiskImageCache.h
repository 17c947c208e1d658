#pragma once
// Downloaded picture files kept in one folder (the app's cache folder), one file per URL named
// by the MD5 of the URL, so no text of the URL reaches a path. The folder is bounded by bytes:
// after a write, the least recently used files go until the total fits. Files are written
// atomically (a crash leaves the old file or the new one) and a read marks the file used, also
// for the next run (its modification time).
//
// Not thread-safe: one thread uses it (the image loader's background queue). The folder is
// scanned on first use; temporary files left by an interrupted write are removed then.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/ui/Image.h"

namespace platform {

class DiskImageCache final {
  public:
    DiskImageCache(std::string folder, std::uint64_t limitBytes);

    const std::string& folder() const { return folder_; }
    // The file name of `url`'s entry (32 hexadecimal digits).
    static std::string fileNameForUrl(const std::string& url);
    std::string pathForUrl(const std::string& url) const;

    // The stored bytes of `url`, or nothing.
    std::optional<Bytes> dataForUrl(const std::string& url);
    // Stores `data` for `url` and trims the folder to its limit. Data larger than the limit is
    // not stored.
    Status storeData(const std::string& url, const Bytes& data);
    void removeDataForUrl(const std::string& url);

    std::uint64_t totalBytes();
    std::uint64_t limitBytes() const { return limit_; }

  private:
    struct Entry {
        std::uint64_t size = 0;
        std::int64_t lastUse = 0;  // nanoseconds since the epoch
    };
    void scanOnce();
    void trim();
    void forget(const std::string& name);

    std::string folder_;
    std::uint64_t limit_;
    bool scanned_ = false;
    std::uint64_t total_ = 0;
    std::int64_t clock_ = 0;  // never goes back, so two uses in one tick still order
    std::map<std::string, Entry> entries_;
};

}  // namespace platform
