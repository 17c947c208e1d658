#pragma once
// Storage for secrets such as access tokens, kept apart from the user defaults.
//
// Three stores share this interface: the desktop's Secret Service through libsecret
// (LibsecretSecretStore), an owner-only JSON file where no Secret Service runs
// (FileSecretStore), and a map for tests (InMemorySecretStore). open() picks the first that
// works without holding start-up for more than a moment. Main-thread use; the stores lock
// anyway.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"

namespace platform {

class SecretStore {
  public:
    virtual ~SecretStore() = default;

    virtual Status setSecret(std::string_view value, std::string_view key) = 0;
    // nullopt when nothing is stored under `key` (or the store cannot be read; logged).
    virtual std::optional<std::string> secretForKey(std::string_view key) = 0;
    // Removing a missing key is success.
    virtual Status removeSecretForKey(std::string_view key) = 0;

    // "libsecret", "file" or "memory", for a start-up line.
    virtual std::string_view kind() const = 0;

    // The Secret Service when one answers within `probeSeconds`, else the file store in
    // <configDirectory>/secrets.
    static std::shared_ptr<SecretStore> open(const std::string& configDirectory,
                                             double probeSeconds = 0.5);

    // The process's store: opened on first use in the current app folders' config folder,
    // unless one was installed (tests: an InMemorySecretStore); nullptr goes back to that.
    static std::shared_ptr<SecretStore> shared();
    static void setShared(std::shared_ptr<SecretStore> store);
};

}  // namespace platform
