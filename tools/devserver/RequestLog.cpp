/*
 * Keeps requests and handling times in two lists under one mutex. Readers get copies, so what they
 * hold stays valid while connection threads append, and a waiting reader is woken by each appended
 * request.
 */
#include "tools/devserver/RequestLog.h"

namespace devserver {

void RequestLog::append(Request request) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(request));
    }
    // Notifying after the lock is released lets a woken waiter take the mutex at once.
    changed_.notify_all();
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    handlingTimes_.clear();
}

void RequestLog::appendHandlingTime(HandlingTime time) {
    std::lock_guard lock(mutex_);
    handlingTimes_.push_back(std::move(time));
}

std::vector<HandlingTime> RequestLog::handlingTimes() const {
    std::lock_guard lock(mutex_);
    return handlingTimes_;
}

std::vector<Request> RequestLog::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<Request> RequestLog::entriesForPath(std::string_view path) const {
    std::lock_guard lock(mutex_);
    std::vector<Request> found;
    for (const auto& entry : entries_) {
        if (entry.path == path)
            found.push_back(entry);
    }
    return found;
}

std::optional<Request> RequestLog::last() const {
    std::lock_guard lock(mutex_);
    if (entries_.empty())
        return std::nullopt;
    return entries_.back();
}

size_t RequestLog::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

bool RequestLog::waitForSize(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex so that append can run. The count is tested first, so a log that
    // is long enough returns immediately, and a clear during the wait lowers the count again.
    return changed_.wait_for(lock, timeout, [&] { return entries_.size() >= count; });
}

}  // namespace devserver
