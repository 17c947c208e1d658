/*
 * Turns the service's user object into a filled User. Both the constructor and a later refill go
 * through updateWithJSonDictionary, so an old object and a new one end up with the same fields for
 * the same input. Optional texts pass through optionalText, which keeps absent apart from empty;
 * location and description are then HTML-unescaped. The large avatar's address is derived from the
 * small one.
 */
#include "microblog/sina/User.h"

#include "microblog/sina/StringUtils.h"
#include "platform/foundation/Value.h"

namespace microblog {

namespace {

// Absent: nothing; null: the empty text; otherwise its text form.
std::optional<std::string> optionalText(const platform::Value& object, std::string_view key) {
    const platform::Value& value = object[key];
    if (value.isNil())
        return std::nullopt;
    if (value.isText())
        return value.text();
    if (value.isInteger() || value.isDouble())
        return value.description();
    return std::string();
}

// Unescapes a present text and passes an absent one through, so absent does not turn into empty.
std::optional<std::string> unescaped(std::optional<std::string> text) {
    if (text)
        *text = unescapeHTML(*text);
    return text;
}

// The search resumes after the inserted text, so a replacement containing the pattern is not
// replaced again: "a/50/b" matches at 1, becomes "a/180/b", and the search goes on at 6. The
// pattern must not be empty, or the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

std::shared_ptr<User> User::userWithJsonDictionary(const platform::Value& object) {
    return std::make_shared<User>(object);
}

User::User(const platform::Value& object) {
    updateWithJSonDictionary(object);
}

void User::updateWithJSonDictionary(const platform::Value& object) {
    avatarImage.reset();
    const platform::Value& id = object["id"];
    // Tested apart from the number, so an id of 0 still counts as present.
    hasId_ = !id.isNil() && !id.isNull();
    userId = id.longLongValue();
    userKey = platform::Value(userId);
    screenName = optionalText(object, "screen_name");
    name = optionalText(object, "name");
    province.clear();
    city.clear();
    location = unescaped(optionalText(object, "location"));
    description_ = unescaped(optionalText(object, "description"));
    url = optionalText(object, "url");
    profileImageUrl = optionalText(object, "profile_image_url");
    // Cleared first, so a refill without a picture address does not keep the large address of the
    // earlier one.
    profileLargeImageUrl.reset();
    if (profileImageUrl)
        profileLargeImageUrl = replaceAll(*profileImageUrl, "/50/", "/180/");
    domain = optionalText(object, "domain");
    const platform::Value& genderValue = object["gender"];
    gender = genderValue == platform::Value("m") ? 1 : genderValue == platform::Value("f") ? 2 : 0;
    followersCount = object["followers_count"].intValue();
    friendsCount = object["friends_count"].intValue();
    statusesCount = object["statuses_count"].intValue();
    favoritesCount = object["favourites_count"].intValue();
    createdAt = object["created_at"].longLongValue();
    following = object["following"].boolValue();
    verified = object["verified"].boolValue();
    allowAllActMsg = object["allow_all_act_msg"].boolValue();
    geoEnabled = object["geo_enabled"].boolValue();
}

std::string User::description() const {
    return "User " + std::to_string(userId) + " " + screenName.value_or("");
}

}  // namespace microblog
