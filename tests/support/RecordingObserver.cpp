/*
 * Registers one recording callback with a notification centre and answers questions about what it
 * collected. The callback appends to received_ under mutex_, and the readers take the same lock
 * and return copies. The callback holds this, so tokens_ is declared last and is destroyed before
 * the list and mutex.
 */
#include "tests/support/RecordingObserver.h"

#include <algorithm>

RecordingObserver::RecordingObserver(std::initializer_list<std::string> names,
                                     platform::NotificationCenter& center, const void* sender) {
    auto record = [this](const platform::Notification& n) {
        std::lock_guard lock(mutex_);
        received_.push_back(n);
    };
    // An empty name stands for every name, so an empty list needs one registration and the loop
    // below adds none.
    if (names.size() == 0) {
        tokens_.push_back(center.addObserverForName({}, sender, record));
    }
    for (const auto& name : names) {
        tokens_.push_back(center.addObserverForName(name, sender, record));
    }
}

std::vector<platform::Notification> RecordingObserver::notifications() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> RecordingObserver::names() const {
    std::lock_guard lock(mutex_);
    // Reads received_ directly: calling notifications() here would lock the non-recursive mutex_
    // twice.
    std::vector<std::string> result;
    for (const auto& n : received_) {
        result.push_back(n.name);
    }
    return result;
}

std::size_t RecordingObserver::count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(received_.begin(), received_.end(),
                      [name](const auto& n) { return name.empty() || n.name == name; }));
}

std::optional<platform::Notification> RecordingObserver::last(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
        if (name.empty() || it->name == name) {
            return *it;
        }
    }
    return std::nullopt;
}

void RecordingObserver::clear() {
    std::lock_guard lock(mutex_);
    // The registrations stay, so later posts are still recorded.
    received_.clear();
}
