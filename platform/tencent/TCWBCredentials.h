#pragma once
// The login values of the Tencent microblog client library and where they live: the secret
// store only (one entry, never the user defaults file). An entry that does not read, or has no
// token or open id, counts as no login.

#include <memory>
#include <optional>
#include <string>

namespace platform {

class SecretStore;

struct TCWBCredentials {
    std::string accessToken;
    std::string openId;
    std::string openKey;
    double expiresAt = 0;  // seconds since 1970
    std::string name;
    std::string nick;

    bool isExpired(double now) const { return expiresAt <= now; }

    // The secret store's key of the entry.
    static constexpr const char* kSecretKey = "tencent_weibo_login";

    static std::optional<TCWBCredentials> load(SecretStore& store);
    bool save(SecretStore& store) const;
    static void remove(SecretStore& store);
};

}  // namespace platform
