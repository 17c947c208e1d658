#pragma once
// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet...) through libsecret: one
// item per key under the schema "district token", attribute "key". Every call gives up after
// a few seconds rather than hang on an unresponsive service.

#include "platform/foundation/SecretStore.h"

namespace platform {

class LibsecretSecretStore final : public SecretStore {
  public:
    // Whether a Secret Service answers on the session bus within `timeoutSeconds`. Looks only
    // at a bus that is already running ($DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus):
    // never starts one.
    static bool serviceAnswers(double timeoutSeconds);

    explicit LibsecretSecretStore(double callTimeoutSeconds = 5);

    Status setSecret(std::string_view value, std::string_view key) override;
    std::optional<std::string> secretForKey(std::string_view key) override;
    Status removeSecretForKey(std::string_view key) override;
    std::string_view kind() const override { return "libsecret"; }

  private:
    double callTimeoutSeconds_;
};

}  // namespace platform
