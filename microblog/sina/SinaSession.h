#pragma once
// The signed-in Sina account: the access token in the secret store (never in the user
// defaults file or the log), the account id "SinaUserID" and the expiry "SinaExpirationDate"
// in the user defaults. Every request reads the token afresh, so a token stored by the login
// page is used by the very next request. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace microblog {

inline constexpr const char* kSinaAccessTokenKey = "SinaAccessToken";
inline constexpr const char* kSinaUserIDKey = "SinaUserID";
inline constexpr const char* kSinaExpirationDateKey = "SinaExpirationDate";
inline constexpr const char* kSinaUserNameKey = "SinaUserName";

namespace SinaSession {

std::optional<std::string> accessToken();
void setAccessToken(std::string_view token);
void removeAccessToken();
// Removes the token (and the account id) only while the stored token is `token`, so an
// expiry answer to an older request leaves a newer login in place. Answers whether it did.
bool removeAccessTokenIfStill(std::string_view token);

// The signed-in account's id ("SinaUserID" read as a 64-bit number); 0 when none is stored.
std::int64_t storedUserId();

// Signs out: token, account id and expiry gone.
void signOut();

}  // namespace SinaSession

}  // namespace microblog
