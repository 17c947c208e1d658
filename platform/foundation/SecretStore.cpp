/*
 * Chooses between the Secret Service store and the file store by probing once, and keeps one
 * choice for the whole process behind a mutex until setShared() swaps it.
 */
#include "platform/foundation/SecretStore.h"

#include <mutex>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/FileSecretStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LibsecretSecretStore.h"

namespace platform {

namespace {

std::mutex sharedMutex;
std::shared_ptr<SecretStore> sharedStore;

}  // namespace

std::shared_ptr<SecretStore> SecretStore::open(const std::string& configDirectory,
                                               double probeSeconds) {
    if (LibsecretSecretStore::serviceAnswers(probeSeconds)) {
        return std::make_shared<LibsecretSecretStore>();
    }
    return std::make_shared<FileSecretStore>(joinPath(configDirectory, "secrets"));
}

std::shared_ptr<SecretStore> SecretStore::shared() {
    std::lock_guard lock(sharedMutex);
    // Opening, probe included, happens with the lock held, so threads that arrive together wait
    // for one store instead of each opening their own.
    if (!sharedStore)
        sharedStore = open(AppFolders::current().configDirectory());
    return sharedStore;
}

void SecretStore::setShared(std::shared_ptr<SecretStore> store) {
    std::lock_guard lock(sharedMutex);
    sharedStore = std::move(store);
}

}  // namespace platform
