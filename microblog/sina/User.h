#pragma once
// A Sina account, read from the service's user object. Texts whose key is absent hold nothing;
// a null text becomes the empty text. Built once and then only read, except that screens
// attach the downloaded avatar (avatarImage).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {
class Image;
}

namespace microblog {

class User final : public platform::Object {
  public:
    static std::shared_ptr<User> userWithJsonDictionary(const platform::Value& object);
    explicit User(const platform::Value& object);

    // Fills every field again from `object` and clears the avatar.
    void updateWithJSonDictionary(const platform::Value& object);

    // Whether the object named an account ("id" present and not null).
    bool hasId() const { return hasId_; }

    std::int64_t userId = 0;
    platform::Value userKey;  // a number holding userId
    std::optional<std::string> screenName;
    std::optional<std::string> name;
    std::string province;
    std::string city;
    std::optional<std::string> location;
    std::optional<std::string> description_;  // "description"
    std::optional<std::string> url;
    std::optional<std::string> profileImageUrl;
    std::shared_ptr<const platform::Image> avatarImage;
    std::optional<std::string> profileLargeImageUrl;  // the 180-pixel avatar
    std::optional<std::string> domain;
    int gender = 0;  // 1 "m", 2 "f", else 0
    int followersCount = 0;
    int friendsCount = 0;
    int statusesCount = 0;
    int favoritesCount = 0;
    std::int64_t createdAt = 0;
    bool following = false;
    bool verified = false;
    bool allowAllActMsg = false;
    bool geoEnabled = false;

    std::string description() const override;

  private:
    bool hasId_ = false;
};

}  // namespace microblog
