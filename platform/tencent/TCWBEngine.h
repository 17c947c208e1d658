#pragma once
// The engine of the Tencent microblog client library: one per application, made at launch
// from the application's key, secret and registered redirect address. It starts without a
// login (no access token). The secret is kept for the library's own requests and is never
// written anywhere. Main thread only.

#include <string>

namespace platform {

class TCWBEngine final {
  public:
    TCWBEngine(std::string appKey, std::string appSecret, std::string redirectUri);
    TCWBEngine(const TCWBEngine&) = delete;
    TCWBEngine& operator=(const TCWBEngine&) = delete;

    const std::string& appKey() const { return appKey_; }
    const std::string& appSecret() const { return appSecret_; }
    const std::string& redirectUri() const { return redirectUri_; }

    // Empty until a login has given one.
    const std::string& accessToken() const { return accessToken_; }
    bool isLoggedIn() const { return !accessToken_.empty(); }

  private:
    std::string appKey_;
    std::string appSecret_;
    std::string redirectUri_;
    std::string accessToken_;
};

}  // namespace platform
