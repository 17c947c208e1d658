#pragma once
// The Tencent microblog open API stand-in for the app's client library, at the site's root
// (the app's Tencent API address is the devserver's): the OAuth 2 implicit-grant login at
// "/cgi-bin/oauth2/authorize", and under "/api/" an account's timeline
// ("statuses/user_timeline"), a tweet's relays and comments ("t/re_list"), the signed-in
// user ("user/info"), posting text ("t/add") or text with a picture ("t/add_pic", multipart)
// and replying ("t/reply", a form post). Answers are {"ret", "errcode", "msg", "data"}; ret and
// errcode 0 mean success.
//
// Every "/api/" request carries the login's "access_token", "openid" and the app key as
// "oauth_consumer_key" (query or form fields); a missing or wrong one answers ret 3. It also
// carries "clientip", "oauth_version" "2.a", "scope" "all" and "format" "json", and the paging
// fields of the timeline and of the relays and comments are decimal numbers; anything else
// answers ret 1 (errcode 4, "bad parameter <name>"). "t/re_list" reads "flag" as the client
// sends it: 0 relays, 1 relays and comments, 2 comments. The login carries a "state" that comes
// back in the redirect's fragment. Pictures
// are "/tencent/pic/<id>" addresses to which the client appends "/120", "/160" or "/460".
// Tweets and replies sent to the stand-in are kept in memory for the server's life.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/MicroblogSample.h"

namespace devserver {

class Server;
class SampleSite;

class TencentService final {
  public:
    explicit TencentService(MicroblogContent content);

    // A token for the login account, as a login would hand out (for tests).
    std::string issueToken();

    // On: the login page's GET answers the signed-in redirect at once, as if the sample login
    // had been typed (scripted runs that cannot type into the page).
    void setInstantLogin(bool on);
    bool instantLogin();
    // Set: every "/api/" request answers this "ret" and "errcode" (msg "switched error").
    void setApiError(std::optional<std::pair<int, int>> retAndErrcode);
    std::optional<std::pair<int, int>> apiError();

    // The routes' state, read and changed only with mutex_ held.
    MicroblogContent content_;
    std::mutex mutex_;
    std::map<std::string, std::string> tokens_;  // token -> account name
    std::vector<MicroblogPost> posted_;          // newest last
    std::vector<MicroblogComment> replies_;
    std::map<std::int64_t, std::string> uploads_;
    std::int64_t nextId_ = 281'474'976'800'001;
    bool instantLogin_ = false;
    std::optional<std::pair<int, int>> apiError_;
};

void registerTencentService(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
