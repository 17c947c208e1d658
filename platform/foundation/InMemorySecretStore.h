/*
 * Keeps secrets in a map behind one mutex, which setting, reading and removing each hold
 * throughout, so threads may share a store. Setting a key again replaces its value; a missing key
 * reads as nullopt and removes as success.
 */
#pragma once
// A secret store that keeps its entries in memory only (tests).

#include <map>
#include <mutex>

#include "platform/foundation/SecretStore.h"

namespace platform {

class InMemorySecretStore final : public SecretStore {
  public:
    Status setSecret(std::string_view value, std::string_view key) override {
        std::lock_guard lock(mutex_);
        entries_[std::string(key)] = std::string(value);
        return Status::success();
    }
    std::optional<std::string> secretForKey(std::string_view key) override {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end())
            return std::nullopt;
        return it->second;
    }
    Status removeSecretForKey(std::string_view key) override {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(key); it != entries_.end())
            entries_.erase(it);
        return Status::success();
    }
    std::string_view kind() const override { return "memory"; }

  private:
    std::mutex mutex_;
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace platform
