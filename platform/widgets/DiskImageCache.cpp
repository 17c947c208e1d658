/*
 * Keeps image data in one folder, a file per address, and drops the least recently used files once
 * the total passes the limit. An index in memory, filled from the folder on first use, holds each
 * entry's size and last use, and lookups trust it before touching the disk. The last use is also
 * written as the file's modification time, so the order survives a restart. Nothing here locks, so
 * calls must not overlap.
 */
#include "platform/widgets/DiskImageCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/foundation/Files.h"
#include "platform/foundation/Md5.h"

namespace platform {

namespace {

// Matches the shape of an MD5 in lower-case hex, so other files in the folder are neither counted
// nor evicted.
bool isEntryName(const std::string& name) {
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::int64_t wallNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DiskImageCache::DiskImageCache(std::string folder, std::uint64_t limitBytes)
    : folder_(std::move(folder)), limit_(limitBytes) {}

std::string DiskImageCache::fileNameForUrl(const std::string& url) {
    return md5Hex(url);
}

std::string DiskImageCache::pathForUrl(const std::string& url) const {
    return joinPath(folder_, fileNameForUrl(url));
}

void DiskImageCache::scanOnce() {
    if (scanned_)
        return;
    // Set before the walk, so a folder that is missing or cannot be listed just leaves the index
    // empty and is not tried again.
    scanned_ = true;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder_, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        struct stat info {};
        // lstat does not follow links, so a symbolic link is skipped whatever it points to.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) {
            (void)removeFile(it->path().string());
            continue;
        }
        if (!isEntryName(name))
            continue;
        Entry entry;
        entry.size = static_cast<std::uint64_t>(info.st_size);
        entry.lastUse =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        // Starts the clock at the newest time found, so later uses rank after it even if the
        // system clock was set back.
        clock_ = std::max(clock_, entry.lastUse);
        entries_[name] = entry;
        total_ += entry.size;
    }
}

std::optional<Bytes> DiskImageCache::dataForUrl(const std::string& url) {
    scanOnce();
    std::string name = fileNameForUrl(url);
    auto found = entries_.find(name);
    if (found == entries_.end())
        return std::nullopt;
    std::string path = joinPath(folder_, name);
    Result<std::string> contents = readFile(path);
    if (!contents) {
        // The file has gone or does not read; its size must leave the total as well.
        forget(name);
        return std::nullopt;
    }
    // Moves strictly forward: with clock_ at 1000 and the wall clock at 900, this use gets 1001.
    clock_ = std::max(clock_ + 1, wallNanoseconds());
    found->second.lastUse = clock_;
    struct timespec times[2];
    times[0].tv_sec = clock_ / 1000000000;
    times[0].tv_nsec = clock_ % 1000000000;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return Bytes(contents->begin(), contents->end());
}

Status DiskImageCache::storeData(const std::string& url, const Bytes& data) {
    scanOnce();
    // Refused before anything is written, so data already stored for this address stays.
    if (data.size() > limit_)
        return Failure{"image cache: " + std::to_string(data.size()) +
                       " bytes are more than the cache holds"};
    if (Status made = createDirectories(folder_, 0700); !made)
        return made;
    std::string name = fileNameForUrl(url);
    Status written = writeFileAtomically(
        joinPath(folder_, name),
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), 0600);
    if (!written)
        return written;
    auto& entry = entries_[name];
    // Takes the old size out before adding the new: replacing 300 bytes by 500 in a total of 1000
    // gives 700, then 1200.
    total_ -= entry.size;
    entry.size = data.size();
    clock_ = std::max(clock_ + 1, wallNanoseconds());
    entry.lastUse = clock_;
    total_ += entry.size;
    // The entry just stored has the latest use and fits the limit alone, so eviction stops before
    // reaching it.
    trim();
    return Status::success();
}

void DiskImageCache::removeDataForUrl(const std::string& url) {
    scanOnce();
    std::string name = fileNameForUrl(url);
    (void)removeFile(joinPath(folder_, name));
    forget(name);
}

std::uint64_t DiskImageCache::totalBytes() {
    scanOnce();
    return total_;
}

void DiskImageCache::forget(const std::string& name) {
    auto found = entries_.find(name);
    if (found == entries_.end())
        return;
    total_ -= found->second.size;
    entries_.erase(found);
}

void DiskImageCache::trim() {
    while (total_ > limit_ && !entries_.empty()) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        // A copy, because forget() erases the entry that owns this key. Each pass drops one entry,
        // so the loop ends.
        std::string name = oldest->first;
        (void)removeFile(joinPath(folder_, name));
        forget(name);
    }
}

}  // namespace platform
