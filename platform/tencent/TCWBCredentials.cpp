/*
 * Turns the login values into one JSON text and back, so that the whole login is read, replaced
 * and removed as a single entry of the secret store. Reading is strict about the token and the
 * open id and lenient about the rest, and it leaves the expiry to the caller, who asks isExpired.
 */
#include "platform/tencent/TCWBCredentials.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SecretStore.h"

namespace platform {

namespace {

// A missing key and a value that is not text both read as empty, so one odd field does not cost
// the whole login.
std::string textOf(const Dictionary& entry, std::string_view key) {
    const Value* value = entry.find(key);
    return value && value->isText() ? value->text() : std::string();
}

}  // namespace

std::optional<TCWBCredentials> TCWBCredentials::load(SecretStore& store) {
    std::optional<std::string> stored = store.secretForKey(kSecretKey);
    if (!stored)
        return std::nullopt;
    JsonParseResult parsed = parseJson(*stored);
    if (!parsed.ok() || !parsed.value.isDictionary())
        return std::nullopt;
    const Dictionary& entry = parsed.value.dictionary();
    TCWBCredentials out;
    out.accessToken = textOf(entry, "access_token");
    out.openId = textOf(entry, "openid");
    out.openKey = textOf(entry, "openkey");
    out.name = textOf(entry, "name");
    out.nick = textOf(entry, "nick");
    // Without a number here expiresAt stays 0, and isExpired then holds for the present time.
    if (const Value* expires = entry.find("expires_at"); expires && expires->isNumber())
        out.expiresAt = expires->doubleValue();
    if (out.accessToken.empty() || out.openId.empty())
        return std::nullopt;
    addConsoleSecret(out.accessToken);
    addConsoleSecret(out.openKey);
    return out;
}

bool TCWBCredentials::save(SecretStore& store) const {
    Dictionary entry{{"access_token", accessToken}, {"openid", openId}, {"openkey", openKey},
                     {"expires_at", expiresAt},     {"name", name},     {"nick", nick}};
    std::optional<std::string> text = writeJson(Value(std::move(entry)));
    if (!text)
        return false;
    // A refused write is logged and reported as false; the login values in memory stay as they
    // are.
    if (Status status = store.setSecret(*text, kSecretKey); !status) {
        console("Tencent login not stored: " + status.error());
        return false;
    }
    return true;
}

void TCWBCredentials::remove(SecretStore& store) {
    if (Status status = store.removeSecretForKey(kSecretKey); !status)
        console("Tencent login not removed: " + status.error());
}

}  // namespace platform
