#pragma once
// A comment on a Sina post, read from the service's comment object, with its author, the post
// it is on and the comment it replies to.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "microblog/sina/Status.h"
#include "microblog/sina/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace microblog {

class Comment final : public platform::Object {
  public:
    static std::shared_ptr<Comment> commentWithJsonDictionary(const platform::Value& object);
    explicit Comment(const platform::Value& object);

    bool hasId() const { return hasId_; }

    std::string timestamp() const;
    std::string timestampAt(platform::Date now) const;

    std::int64_t commentId = 0;
    platform::Value commentKey;
    std::string text;
    std::int64_t createdAt = 0;
    std::string source;
    std::optional<std::string> sourceUrl;
    bool favorited = false;
    bool truncated = false;
    std::shared_ptr<User> user;
    std::shared_ptr<Status> status;
    std::shared_ptr<Comment> replyComment;

    std::string description() const override;

  private:
    bool hasId_ = false;
};

}  // namespace microblog
