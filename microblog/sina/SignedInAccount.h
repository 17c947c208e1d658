#pragma once
// The signed-in Sina account as the screens see it: whether a token is stored that needs no
// renewal, and the stored name ("SinaUserName"), which only a record of that very account
// (SinaSession::storedUserId) with a name may replace. The facade posts every account record
// under one name, so a record asked for by another screen (another account) or one without an
// id or a name leaves the stored name alone. Main thread only.

#include <memory>

namespace microblog {

class User;

namespace SignedInAccount {

// A non-empty token is stored and its expiry lies ahead.
bool hasValidToken();
// Stores the name of `user` under "SinaUserName" (written to storage) when it is the stored
// account's record and has an id and a name; answers whether it did.
bool takeRecord(const std::shared_ptr<User>& user);

}  // namespace SignedInAccount

}  // namespace microblog
