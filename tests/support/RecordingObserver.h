#pragma once
// Records the notifications of some names (empty list: every name) posted on a centre while it
// exists, for tests to inspect. Thread-safe: posts may come from any thread.

#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

class RecordingObserver final {
  public:
    explicit RecordingObserver(
        std::initializer_list<std::string> names,
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter(),
        const void* sender = nullptr);

    // Copies of what arrived, in order.
    std::vector<platform::Notification> notifications() const;
    std::vector<std::string> names() const;
    // How many of `name` arrived (empty: all).
    std::size_t count(std::string_view name = {}) const;
    // The last notification of `name` (empty: of any name).
    std::optional<platform::Notification> last(std::string_view name = {}) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<platform::Notification> received_;
    std::vector<platform::ObserverToken> tokens_;
};
