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
// ("expired_token" makes the app ask for a new login).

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
    // A token for the login account, as a login would hand out (for tests).
    std::string issueToken();

    // The routes' state, read and changed only with mutex_ held.
    MicroblogContent content_;
    std::mutex mutex_;
    std::map<std::string, std::string> tokens_;  // token -> uid
    std::vector<MicroblogPost> posted_;          // newest last
    std::vector<MicroblogComment> commented_;
    std::map<std::int64_t, std::string> uploads_;  // post id -> picture bytes
    std::set<std::string> following_;
    std::optional<std::string> error_;
    std::int64_t nextId_ = 9'007'199'400'000'001;
};

void registerSinaService(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
