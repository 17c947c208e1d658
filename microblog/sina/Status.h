#pragma once
// A Sina post, read from the service's status object, with the post it reposts when it is one.
// Ids are exact 64-bit integers. Built once from an answer object and then only read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "microblog/sina/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace microblog {

class Status final : public platform::Object {
  public:
    static std::shared_ptr<Status> statusWithJsonDictionary(const platform::Value& object);
    explicit Status(const platform::Value& object);

    // Whether the object named a post ("id" present and not null).
    bool hasId() const { return hasId_; }

    // The relative creation time ("3分钟前"), now or at `now`.
    std::string timestamp() const;
    std::string timestampAt(platform::Date now) const;

    std::int64_t statusId = 0;
    platform::Value statusKey;
    std::int64_t createdAt = 0;
    std::string text;
    std::string source;
    std::optional<std::string> sourceUrl;
    bool favorited = false;
    bool truncated = false;
    double latitude = 0;
    double longitude = 0;
    std::int64_t inReplyToStatusId = 0;
    std::int64_t inReplyToUserId = 0;
    std::string inReplyToScreenName;
    std::string thumbnailPic;
    std::string bmiddlePic;
    std::string originalPic;
    std::shared_ptr<User> user;
    int commentsCount = 0;
    int retweetsCount = 0;
    std::shared_ptr<Status> retweetedStatus;
    bool unread = false;
    bool hasReply = false;
    bool hasRetwitter = false;
    bool haveRetwitterImage = false;
    bool hasImage = false;
    std::optional<std::string> userimage;  // the author's "profile_image_url"

    std::string description() const override;

  private:
    bool hasId_ = false;
};

}  // namespace microblog
