#pragma once
// What the two microblog stand-ins share for their OAuth 2 implicit-grant login: the
// sign-in page with its form, the check of a login request's app, grant and redirect address,
// new access tokens, and the answer that sends the browser to the redirect address with the
// token in the fragment.

#include <string>
#include <string_view>

#include "tools/devserver/Request.h"
#include "tools/devserver/Response.h"

namespace devserver {

// An absolute http or https address without a fragment.
bool isRedirectAddress(std::string_view address);

// 32 random lower-case hexadecimal digits.
std::string newAccessToken();

// The sign-in page: `heading`, an error line when `error` is not empty, a user name and a
// password field and `hidden` fields, posted back to `action`.
void answerSignInPage(Response& response, std::string_view heading, std::string_view action,
                      const TextPairs& hidden, std::string_view error);

// 302 to `redirect` + "#" + the fragment pairs (values escaped as query components).
void answerTokenRedirect(Response& response, const std::string& redirect,
                         const TextPairs& fragment);

// The page at a redirect address: signed in to `service`.
void answerSignedInPage(Response& response, std::string_view service);

// A plain error page with status 400 (a login request that cannot be served).
void answerLoginError(Response& response, std::string_view message);

// Whether a login request's `fields` name the app `appKey` ("client_id"), the implicit grant
// ("response_type" "token") and a redirect address; answers the login error page when not.
bool checkTokenClient(const TextPairs& fields, std::string_view appKey, Response& response);

// The first value of `key` in `pairs`, or "".
std::string pairValue(const TextPairs& pairs, std::string_view key);

}  // namespace devserver
