/*
 * Answers whether the stored token can be used as it stands, and keeps the saved screen name tied
 * to the account whose id SinaSession holds.
 */
#include "microblog/sina/SignedInAccount.h"

#include "microblog/sina/SinaSession.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/UserDefaults.h"

namespace microblog::SignedInAccount {

bool hasValidToken() {
    const auto token = SinaSession::accessToken();
    return token && !token->empty() && !WeiBoMessageManager::isNeedToRefreshTheToken();
}

bool takeRecord(const std::shared_ptr<User>& user) {
    // The checks run left to right, so the pointer and the optional name are tested before
    // line-end use of either.
    if (!user || !user->hasId() || !user->screenName || user->userId != SinaSession::storedUserId())
        return false;
    auto defaults = platform::UserDefaults::standardUserDefaults();
    defaults->setString(*user->screenName, kSinaUserNameKey);
    (void)defaults->synchronize();
    return true;
}

}  // namespace microblog::SignedInAccount
