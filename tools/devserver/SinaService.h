#pragma once
// The Sina microblog web API version 2 stand-in, at the site's root (the app's Sina base
// address is the devserver's): "/2/<path>.json" with JSON answers built from the sample
// accounts, posts and comments (MicroblogSample.h), the OAuth 2 implicit-grant login at
// "/oauth2/authorize", and the older API's trend posts at "/sina-old/trends/statuses.json".
//
// Every "/2/" request needs an access token handed out by the login ("access_token" in the
// query, the form or the multipart fields); without one the answer is
// {"error": "invalid_access_token", "error_code": 21332, "request": path} (status 401).
// Posts, reposts and comments sent to the stand-in are kept in memory for the server's life.
// setError() is the error switch: while set, every "/2/" request answers that error text
// ("expired_token" makes the app ask for a new login). Tokens expire on their own: a token
// past its lifetime answers "expired_token". setRedirect() makes every "/2/" request answer a
// redirect; setUnreadCount() sets the unread count's new posts; setInstantLogin() makes the login
// page answer the signed-in redirect at once (for scripted runs). The hot lists rank the posts
// with a picture by their reposts or comments. Every request's fields must be ones its path
// knows, and whole-number fields must be whole numbers ("parameter's value invalid" otherwise).
//
// The friendship lists need a "uid" that names an account and answer "count" accounts (1 to
// 200, 50 unless given) from "cursor" on: the followers of an account are the residents; the
// signed-in account follows whom it has followed (three residents at the start), any other
// account the district's accounts. Following and unfollowing change the signed-in account's
// list and every account's "following".
//
// The sample posts are dated from the moment the service starts: an account's newest posts
// read some seconds, minutes, hours, days and weeks old, the older ones keep their spacing
// five weeks further back.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/MicroblogSample.h"

namespace devserver {

class Server;
class SampleSite;

class SinaService final {
  public:
    explicit SinaService(MicroblogContent content);

    // While set, every API request answers this "error" (status 400).
    void setError(std::optional<std::string> error);
    // A token for the login account, as a login would hand out, valid for `lifetimeSeconds`.
    std::string issueToken(std::int64_t lifetimeSeconds = kTokenLifetimeSeconds);
    // While set, every API request answers a redirect to this address.
    void setRedirect(std::optional<std::string> location);
    // While on, the login page answers the signed-in redirect at once.
    void setInstantLogin(bool on);
    bool instantLogin();
    // The number of new posts the unread count reports ("status"; 3 unless set). The count is
    // only the signed-in account's own: another account's "uid" or none is an error.
    void setUnreadCount(std::int64_t statuses);

    // The time a post or comment is shown with (seconds since 1970).
    std::int64_t shownTime(const MicroblogPost& post) const;
    std::int64_t shownTime(const MicroblogComment& comment) const;

    static constexpr std::int64_t kTokenLifetimeSeconds = 604800;

    struct IssuedToken {
        std::string uid;
        std::int64_t expiresAt = 0;  // seconds since 1970
    };

    // The routes' state, read and changed only with mutex_ held.
    MicroblogContent content_;
    std::mutex mutex_;
    std::map<std::string, IssuedToken> tokens_;
    std::vector<MicroblogPost> posted_;  // newest last
    std::vector<MicroblogComment> commented_;
    std::map<std::int64_t, std::string> uploads_;  // post id -> picture bytes
    std::set<std::string> following_;              // whom the signed-in account follows
    std::optional<std::string> error_;
    std::optional<std::string> redirect_;
    bool instantLogin_ = false;
    std::int64_t unreadStatuses_ = 3;
    std::int64_t started_ = 0;
    std::map<std::int64_t, std::int64_t> sampleAges_;  // sample post id -> age shown
    std::int64_t nextId_ = 9'007'199'400'000'001;
};

void registerSinaService(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
