/*
 * Keeps the sign-in state in two places, the token in the secret store and the rest in the user
 * defaults. Nothing is cached here, so each call sees what the last one stored.
 */
#include "microblog/sina/SinaSession.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

namespace microblog::SinaSession {

std::optional<std::string> accessToken() {
    auto store = platform::SecretStore::shared();
    if (!store)
        return std::nullopt;
    auto token = store->secretForKey(kSinaAccessTokenKey);
    // An empty secret counts as no token, so callers get one answer for both cases.
    if (token && token->empty())
        return std::nullopt;
    return token;
}

void setAccessToken(std::string_view token) {
    auto store = platform::SecretStore::shared();
    // The failure is only logged, without the token; the caller is not told.
    if (!store || !store->setSecret(token, kSinaAccessTokenKey).ok())
        platform::console("Sina access token could not be stored");
}

void removeAccessToken() {
    if (auto store = platform::SecretStore::shared())
        (void)store->removeSecretForKey(kSinaAccessTokenKey);
}

bool removeAccessTokenIfStill(std::string_view token) {
    auto stored = accessToken();
    // If a request sent with token A expires after a login stored B, the comparison fails and B
    // stays.
    if (!stored || *stored != token)
        return false;
    removeAccessToken();
    platform::UserDefaults::standardUserDefaults()->removeObjectForKey(kSinaUserIDKey);
    return true;
}

std::int64_t storedUserId() {
    auto id = platform::UserDefaults::standardUserDefaults()->stringForKey(kSinaUserIDKey);
    return id ? platform::leadingInteger(*id) : 0;
}

void signOut() {
    removeAccessToken();
    auto defaults = platform::UserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kSinaUserIDKey);
    defaults->removeObjectForKey(kSinaExpirationDateKey);
    (void)defaults->synchronize();
}

}  // namespace microblog::SinaSession
