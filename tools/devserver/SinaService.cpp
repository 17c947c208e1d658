/*
 * Answers a Weibo-style microblog API, its login pages and its uploaded pictures from sample
 * content plus whatever clients post while the server runs. A login hands out a token, and calls
 * under "/2/" carry it through a fixed series of checks before the path picks an answer. Posts,
 * comments, follows, tokens and test switches sit in one service guarded by one mutex; a handler
 * locks it, then builds its JSON from a per-request helper that merges made and sample items.
 * Sample times are shifted towards the service's start, so that the content reads as recent.
 */
#include "tools/devserver/SinaService.h"

#include <algorithm>
#include <ctime>

#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/MicroblogAnswers.h"
#include "tools/devserver/OAuthPages.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/SiteBase.h"

namespace devserver {

namespace {

// How old an account's newest sample posts read: seconds, minutes, hours, days and weeks.
constexpr std::int64_t kNewestAges[] = {40, 25 * 60, 5 * 3600, 2 * 86400, 2 * 604800};
// Added to the real distance from the newest post for an author's sixth and later samples. Five
// weeks is more than the last fixed age of two weeks, so these posts stay older than the first
// five.
constexpr std::int64_t kOlderShift = 5 * 604800;
// How many residents the signed-in account follows at the start.
constexpr size_t kFollowedResidents = 3;

// The district's own accounts have ids below this; the residents' ids lie above it.
bool isDistrictAccount(const std::string& key) {
    // The empty key is ruled out first, because it would read as 0 and so fall below the limit.
    return !key.empty() && microblogNumber(key, 0) < 9'007'199'255'000'000;
}

}  // namespace

SinaService::SinaService(MicroblogContent content)
    : content_(std::move(content)), started_(static_cast<std::int64_t>(std::time(nullptr))) {
    std::map<std::string, size_t> rank;  // per author
    const std::int64_t newest = content_.posts.empty() ? 0 : content_.posts.front().time;
    // With k counted from 0 for each author, the first post reads 40 seconds old and the fifth two
    // weeks. A sixth post that lies 3 days behind the newest of the whole list reads 5 weeks and 3
    // days old.
    for (const MicroblogPost& post : content_.posts) {
        size_t k = rank[post.author]++;
        sampleAges_[post.id] =
            k < std::size(kNewestAges) ? kNewestAges[k] : kOlderShift + (newest - post.time);
    }
    // Takes the first residents in content order, passing over the district's accounts and the
    // login itself, which must not follow itself. Fewer than three are followed when the content
    // holds fewer.
    for (const MicroblogAuthor& author : content_.authors) {
        if (following_.size() < kFollowedResidents && !isDistrictAccount(author.key) &&
            author.key != content_.login.key)
            following_.insert(author.key);
    }
}

// Gives the time to show for a post. It depends on started_ and not on the current time, so a
// sample keeps one date for as long as the service lives.
std::int64_t SinaService::shownTime(const MicroblogPost& post) const {
    auto age = sampleAges_.find(post.id);
    // The address is compared as well as the id, so just the sample object itself is shifted; a
    // post made at run time, or a copy of a sample, keeps its own time.
    if (age == sampleAges_.end() || content_.post(post.id) != &post)
        return post.time;
    return started_ - age->second;
}

// Moves a sample comment along with its post, so the gap between the two stays as in the content.
std::int64_t SinaService::shownTime(const MicroblogComment& comment) const {
    const MicroblogPost* post = content_.post(comment.postId);
    // Samples lie in one contiguous vector, so the object's address tells whether it is one. Pass
    // a reference to the stored comment: a copy would count as not a sample and show its unshifted
    // time.
    bool sample = !content_.comments.empty() && &comment >= &content_.comments.front() &&
                  &comment <= &content_.comments.back();
    if (!sample || !post || sampleAges_.count(post->id) == 0)
        return comment.time;
    // The cap keeps a comment out of the future. For a post shown at 40 seconds before the start
    // and a comment 300 seconds after it, the sum is 260 seconds after the start, so until then
    // the current time is shown.
    return std::min(shownTime(*post) + (comment.time - post->time),
                    static_cast<std::int64_t>(std::time(nullptr)));
}

// While a location is set, answerApi sends each "/2/" call that reaches it there with a 302,
// before looking at the token. An empty optional ends this.
void SinaService::setRedirect(std::optional<std::string> location) {
    std::lock_guard lock(mutex_);
    redirect_ = std::move(location);
}

// Sets the "status" number of the unread answer; the other numbers there are fixed.
void SinaService::setUnreadCount(std::int64_t statuses) {
    std::lock_guard lock(mutex_);
    unreadStatuses_ = statuses;
}

// When on, the login page is skipped and a valid authorize request is redirected with a token at
// once.
void SinaService::setInstantLogin(bool on) {
    std::lock_guard lock(mutex_);
    instantLogin_ = on;
}

// Takes the lock itself, because the login handler asks without holding it.
bool SinaService::instantLogin() {
    std::lock_guard lock(mutex_);
    return instantLogin_;
}

// While set, this text answers API calls with code 21327 and status 400, ahead of the token
// checks. A redirect set at the same time wins.
void SinaService::setError(std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
}

// Takes the lock itself, so the login handlers call it without holding it. The token belongs to
// the sample login. A lifetime of 0 or less gives a token that is already expired, since answerApi
// refuses one whose end is not later than now.
std::string SinaService::issueToken(std::int64_t lifetimeSeconds) {
    std::lock_guard lock(mutex_);
    std::string token = newAccessToken();
    tokens_[token] = {content_.login.key,
                      static_cast<std::int64_t>(std::time(nullptr)) + lifetimeSeconds};
    return token;
}

namespace {

// Adds eight hours and formats the result as UTC, so the text is right for +0800 whatever the
// machine's time zone. Time 0 gives "Thu Jan 01 08:00:00 +0800 1970" in the C locale.
std::string sinaDate(std::int64_t time) {
    std::time_t local = static_cast<std::time_t>(time + 8 * 3600);
    std::tm parts{};
    gmtime_r(&local, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S +0800 %Y", &parts);
    return text;
}

}  // namespace

// The API's answers, built under the service's lock.
struct SinaRoutes {
    // Held by reference and read without locking, so whoever calls the methods below must hold the
    // service's mutex_ for as long as they run.
    SinaService& service;
    const SampleSite& site;
    std::string base;
    const Request& request;
    TextPairs fields;  // query, then form or multipart fields
    std::vector<MultipartPart> parts;

    std::string field(std::string_view key) const { return pairValue(fields, key); }

    // Everything the service holds, newest first.
    std::vector<const MicroblogPost*> allPosts() const {
        // Merges made and sample posts anew on each call. The pointers lead into the service's own
        // storage, so use them while the lock is held and don't keep them past the request.
        return newestFirst(service.posted_, service.content_.posts);
    }
    // Null when no made or sample post has the id. The qualified name is needed, since this member
    // hides the free function it calls.
    const MicroblogPost* findPost(std::int64_t id) const {
        return devserver::findPost(allPosts(), id);
    }

    // An account without an author entry still gets an object, with its key as the name. Figures
    // the content lacks are derived from the id, so they are the same in each answer: id 1001
    // gives 2001 followers, 201 friends and gender "m".
    Json user(const std::string& key) const {
        const MicroblogAuthor* author = service.content_.author(key);
        std::int64_t id = microblogNumber(key, 0);
        // Counted over made and sample posts together, so a new post raises the number in the next
        // answer.
        size_t posts = 0;
        for (const MicroblogPost* post : allPosts())
            posts += post->author == key;
        Json out = Json::object();
        out["id"] = id;
        out["idstr"] = key;
        out["screen_name"] = author ? author->nick : key;
        out["name"] = author ? author->nick : key;
        out["province"] = "51";
        out["city"] = "1";
        out["location"] = "云溪 高新区";
        out["description"] = author ? author->description : "";
        out["url"] = "";
        out["profile_image_url"] =
            base + std::string(addresses::kAvatarPrefix) + "50/" + key + ".png";
        out["avatar_large"] = base + std::string(addresses::kAvatarPrefix) + "180/" + key + ".png";
        out["domain"] = "";
        out["gender"] = id % 2 ? "m" : "f";
        out["followers_count"] = static_cast<std::int64_t>(1000 + id % 9000);
        out["friends_count"] = static_cast<std::int64_t>(100 + id % 300);
        out["statuses_count"] = static_cast<std::int64_t>(posts);
        out["favourites_count"] = 0;
        // The remainder is taken first and then multiplied by 100, so the dates spread over at
        // most 8,639,900 seconds after the base.
        out["created_at"] = sinaDate(1262304000 + id % 86400 * 100);
        out["following"] = service.following_.count(key) > 0;
        out["allow_all_act_msg"] = false;
        out["geo_enabled"] = true;
        out["verified"] = id < 9'007'199'255'000'000;
        return out;
    }

    // Adds sample comments and those made at run time, so a new comment shows at once in its
    // post's count.
    size_t commentCount(std::int64_t postId) const {
        size_t count = 0;
        for (const auto& comment : service.content_.comments)
            count += comment.postId == postId;
        for (const auto& comment : service.commented_)
            count += comment.postId == postId;
        return count;
    }

    // Builds a post with its author, its counts and, unless `withOriginal` is false, the post it
    // reposts. The nested original is built with false, so a chain of reposts is shown one level
    // deep and the recursion ends there.
    Json post(const MicroblogPost& post, bool withOriginal = true) const {
        Json out = Json::object();
        out["created_at"] = sinaDate(service.shownTime(post));
        out["id"] = post.id;
        out["idstr"] = std::to_string(post.id);
        out["mid"] = std::to_string(post.id);
        out["text"] = post.text;
        out["source"] = "<a href=\"http://weibo.com/\" rel=\"nofollow\">" + post.client + "</a>";
        out["favorited"] = false;
        out["truncated"] = false;
        out["in_reply_to_status_id"] = "";
        out["in_reply_to_user_id"] = "";
        out["in_reply_to_screen_name"] = "";
        // An uploaded picture is looked up by post id and comes first; its address is the one the
        // "/sina/uploads/" route answers. Otherwise the post's picture name decides, and with
        // neither the three picture fields are left out.
        if (service.uploads_.count(post.id)) {
            std::string address = base + "/sina/uploads/" + std::to_string(post.id);
            out["thumbnail_pic"] = address;
            out["bmiddle_pic"] = address;
            out["original_pic"] = address;
        } else if (post.picture == kAnimatedPictureId) {
            std::string address = base + std::string(addresses::kAnimatedPicture);
            out["thumbnail_pic"] = address;
            out["bmiddle_pic"] = address;
            out["original_pic"] = address;
        } else if (!post.picture.empty()) {
            out["thumbnail_pic"] = base + addresses::picture("thumb", post.picture);
            out["bmiddle_pic"] = base + addresses::picture("banner", post.picture);
            out["original_pic"] = base + addresses::picture("banner", post.picture);
        }
        out["geo"] = nullptr;
        out["user"] = user(post.author);
        // When the original can't be found, "retweeted_status" is left out and the repost itself
        // is still answered. The call needs `this->`, because the parameter `post` hides the
        // method.
        if (withOriginal && post.repostOf != 0) {
            if (const MicroblogPost* original = findPost(post.repostOf))
                out["retweeted_status"] = this->post(*original, false);
        }
        // Counts direct reposts: a repost of a repost adds to the one it names, not to the first
        // post of the chain.
        size_t reposts = 0;
        for (const MicroblogPost* other : allPosts())
            reposts += other->repostOf == post.id;
        out["reposts_count"] = static_cast<std::int64_t>(reposts);
        out["comments_count"] = static_cast<std::int64_t>(commentCount(post.id));
        out["attitudes_count"] = static_cast<std::int64_t>(post.id % 50);
        return out;
    }

    // Includes the post commented on, itself with its original if it is a repost. When the post
    // isn't found, "status" is left out.
    Json comment(const MicroblogComment& comment) const {
        Json out = Json::object();
        out["created_at"] = sinaDate(service.shownTime(comment));
        out["id"] = comment.id;
        out["idstr"] = std::to_string(comment.id);
        out["text"] = comment.text;
        out["source"] = "<a href=\"http://weibo.com/\" rel=\"nofollow\">新浪微博</a>";
        out["mid"] = std::to_string(comment.id);
        out["user"] = user(comment.author);
        if (const MicroblogPost* target = findPost(comment.postId))
            out["status"] = post(*target);
        return out;
    }

    // count (1 to 100, default 20) and page (from 1) over `posts`, after since_id and max_id.
    Json page(const std::vector<const MicroblogPost*>& posts) const {
        // 0 or a missing value means no bound. since_id is exclusive and max_id inclusive: of the
        // ids 5, 4, 3, 2, 1, since_id 1 with max_id 4 leaves 4, 3, 2.
        std::int64_t since = microblogNumber(field("since_id"), 0);
        std::int64_t max = microblogNumber(field("max_id"), 0);
        std::int64_t count = std::clamp<std::int64_t>(microblogNumber(field("count"), 20), 1, 100);
        std::int64_t page = std::max<std::int64_t>(microblogNumber(field("page"), 1), 1);
        std::vector<const MicroblogPost*> chosen;
        for (const MicroblogPost* p : posts) {
            if ((since <= 0 || p->id > since) && (max <= 0 || p->id <= max))
                chosen.push_back(p);
        }
        Json statuses = Json::array();
        // Pages are cut after the id filter: page 2 with count 20 covers indexes 20 to 39. A page
        // past the end gives an empty array and no error.
        for (size_t i = static_cast<size_t>((page - 1) * count);
             i < chosen.size() && i < static_cast<size_t>(page * count); ++i) {
            statuses.push_back(post(*chosen[i]));
        }
        Json out = Json::object();
        out["statuses"] = std::move(statuses);
        out["previous_cursor"] = 0;
        out["next_cursor"] = 0;
        // The number of posts that passed the id filter, not the number on this page.
        out["total_number"] = static_cast<std::int64_t>(chosen.size());
        return out;
    }

    // A given uid decides alone: if it is unknown the result is null, even when screen_name would
    // match. Names are compared exactly, and the first author with the nick wins.
    const MicroblogAuthor* namedUser() const {
        if (std::string uid = field("uid"); !uid.empty())
            return service.content_.author(uid);
        std::string name = field("screen_name");
        for (const auto& author : service.content_.authors) {
            if (author.nick == name)
                return &author;
        }
        return nullptr;
    }

    // Stores the post before returning it, so the answer built from the reference already counts
    // it. Ids come from the counter that comments use too. Being no sample, the post shows its
    // real time. The caller must hold the lock.
    MicroblogPost& newPost(const std::string& uid, std::string text, std::int64_t repostOf) {
        MicroblogPost post;
        post.id = service.nextId_++;
        post.author = uid;
        post.text = std::move(text);
        post.time = static_cast<std::int64_t>(std::time(nullptr));
        post.repostOf = repostOf;
        post.client = "云溪高新区";
        service.posted_.push_back(std::move(post));
        return service.posted_.back();
    }
};

namespace {

void answerJson(Response& response, const Json& json, int status = 200) {
    response.status = status;
    response.setJson(json.dump());
}

// Puts the full request path, with its "/2", into the answer. `code` is the API's own number in
// the body, while `status` is the HTTP status.
void answerError(Response& response, const Request& request, const std::string& error, int code,
                 int status = 400) {
    Json out = Json::object();
    out["error"] = error;
    out["error_code"] = code;
    out["request"] = request.path;
    answerJson(response, out, status);
}

// The fields each API path knows besides "access_token"; the empty text when every field of
// `fields` is known and every whole-number field is one, else the first field that is not.
std::string unknownField(const std::string& path, const TextPairs& fields) {
    // Keys are paths without "/2". A field not listed for its path gets the call refused, so a
    // route that learns a new field needs it added here too. A path that isn't listed passes
    // unchecked.
    static const std::map<std::string, std::set<std::string>> kKnown{
        {"/account/get_uid.json", {}},
        {"/users/show.json", {"uid", "screen_name"}},
        {"/statuses/user_timeline.json",
         {"uid", "screen_name", "since_id", "max_id", "count", "page", "base_app", "feature"}},
        {"/statuses/home_timeline.json",
         {"since_id", "max_id", "count", "page", "base_app", "feature"}},
        {"/statuses/public_timeline.json", {"count", "page"}},
        {"/statuses/hot/repost_daily.json", {"count"}},
        {"/statuses/hot/comments_daily.json", {"count"}},
        {"/comments/show.json", {"id", "count", "page"}},
        {"/friendships/friends.json", {"uid", "count", "cursor"}},
        {"/friendships/followers.json", {"uid", "count", "cursor"}},
        {"/friendships/friends/bilateral.json", {"uid", "count", "page", "sort"}},
        {"/friendships/friends/bilateral/ids.json", {"uid", "count", "page", "sort"}},
        {"/remind/unread_count.json", {"uid"}},
        {"/friendships/create.json", {"uid", "screen_name"}},
        {"/friendships/destroy.json", {"uid", "screen_name"}},
        {"/statuses/update.json", {"status"}},
        {"/statuses/upload.json", {"status", "pic"}},
        {"/statuses/repost.json", {"id", "status", "is_comment"}},
        {"/comments/create.json", {"id", "comment"}},
        {"/trends/follow.json", {"trend_name"}},
        {"/trends/destroy.json", {"trend_id"}},
    };
    // Goes by field name alone, whatever the path: a name listed here must hold a whole number
    // wherever it is accepted.
    static const std::set<std::string> kWholeNumbers{"uid",  "since_id", "max_id",     "count",
                                                     "page", "base_app", "feature",    "id",
                                                     "sort", "cursor",   "is_comment", "trend_id"};
    auto known = kKnown.find(path);
    if (known == kKnown.end())
        return {};
    for (const auto& [key, value] : fields) {
        if (key == "access_token")
            continue;
        if (known->second.count(key) == 0)
            return key;
        // -1 serves as the mark for text that is no number, so a real "-1" has to be let through
        // by comparing the text: "abc" is reported, "-1" is not.
        if (kWholeNumbers.count(key) && microblogNumber(value, -1) == -1 && value != "-1")
            return key;
    }
    return {};
}

// The caller must hold the service's mutex_, since state is read and changed here without locking.
// The order of the checks decides which error a call gets: redirect, set error, unknown token,
// expired token, bad field, then the path's own checks.
void answerApi(SinaService& service, SinaRoutes& routes, Response& response) {
    const Request& request = routes.request;
    // Keeps the slash: "/2/users/show.json" becomes "/users/show.json", the form used in the field
    // table and in the comparisons below.
    std::string path = request.path.substr(2);  // after "/2"
    if (service.redirect_) {
        response.status = 302;
        response.setHeader("Location", *service.redirect_);
        return response.setContent("", "text/plain; charset=utf-8");
    }
    if (service.error_)
        return answerError(response, request, *service.error_, 21327);
    auto token = service.tokens_.find(routes.field("access_token"));
    if (token == service.tokens_.end())
        return answerError(response, request, "invalid_access_token", 21332, 401);
    // A token that ends in this very second counts as expired. It stays in the map, so later calls
    // keep getting "expired_token" and not "invalid_access_token".
    if (token->second.expiresAt <= static_cast<std::int64_t>(std::time(nullptr)))
        return answerError(response, request, "expired_token", 21327, 401);
    if (std::string bad = unknownField(path, routes.fields); !bad.empty())
        return answerError(response, request, "parameter (" + bad + ")'s value invalid", 10017);
    const std::string uid = token->second.uid;
    // The routes let GET, HEAD and POST through, so whatever is not POST is treated as a read, and
    // HEAD takes the same path as GET.
    const bool post = request.method == "POST";
    const MicroblogContent& content = service.content_;

    if (!post && path == "/account/get_uid.json") {
        Json out = Json::object();
        out["uid"] = microblogNumber(uid, 0);
        return answerJson(response, out);
    }
    if (!post && path == "/users/show.json") {
        const MicroblogAuthor* author = routes.namedUser();
        if (!author)
            return answerError(response, request, "User does not exists!", 20003);
        return answerJson(response, routes.user(author->key));
    }
    if (!post && (path == "/statuses/user_timeline.json")) {
        // With neither field given, the token's own account is meant. Once one is given it must
        // name a known author; there is no falling back to the own account.
        const MicroblogAuthor* author =
            routes.field("uid").empty() && routes.field("screen_name").empty() ? content.author(uid)
                                                                               : routes.namedUser();
        if (!author)
            return answerError(response, request, "User does not exists!", 20003);
        std::vector<const MicroblogPost*> posts;
        for (const MicroblogPost* p : routes.allPosts()) {
            if (p->author == author->key)
                posts.push_back(p);
        }
        return answerJson(response, routes.page(posts));
    }
    // Both timelines list the same posts, from followed and other accounts alike, so following or
    // unfollowing someone does not change them.
    if (!post &&
        (path == "/statuses/home_timeline.json" || path == "/statuses/public_timeline.json"))
        return answerJson(response, routes.page(routes.allPosts()));
    if (!post && (path == "/statuses/hot/repost_daily.json" ||
                  path == "/statuses/hot/comments_daily.json")) {
        // The posts with a picture, the most reposted (or commented) first, newest first among
        // equals.
        const bool byComments = path == "/statuses/hot/comments_daily.json";
        std::vector<std::pair<std::size_t, const MicroblogPost*>> ranked;
        for (const MicroblogPost* p : routes.allPosts()) {
            if (p->picture.empty())
                continue;
            std::size_t score = 0;
            if (byComments) {
                score = routes.commentCount(p->id);
            } else {
                for (const MicroblogPost* other : routes.allPosts())
                    score += other->repostOf == p->id;
            }
            ranked.emplace_back(score, p);
        }
        // Must be a stable sort: the list arrives newest first, and equal scores have to keep that
        // order.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // The limit is 50 here, not the 100 of page(), and the answer is a bare array without
        // cursors or a total.
        const auto count = static_cast<std::size_t>(
            std::clamp<std::int64_t>(microblogNumber(routes.field("count"), 20), 1, 50));
        Json list = Json::array();
        for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
            list.push_back(routes.post(*ranked[i].second));
        return answerJson(response, list);
    }
    if (!post && path == "/comments/show.json") {
        std::int64_t id = microblogNumber(routes.field("id"), 0);
        if (!routes.findPost(id))
            return answerError(response, request, "target weibo does not exist!", 20101);
        // Made comments are appended as they arrive, so walking them backwards puts the latest
        // first. The samples follow in content order.
        std::vector<const MicroblogComment*> comments;
        for (auto it = service.commented_.rbegin(); it != service.commented_.rend(); ++it) {
            if (it->postId == id)
                comments.push_back(&*it);
        }
        for (const auto& comment : content.comments) {
            if (comment.postId == id)
                comments.push_back(&comment);
        }
        // Default 50 and at most 200, unlike the post lists. Page 2 with count 50 covers indexes
        // 50 to 99.
        std::int64_t count =
            std::clamp<std::int64_t>(microblogNumber(routes.field("count"), 50), 1, 200);
        std::int64_t page = std::max<std::int64_t>(microblogNumber(routes.field("page"), 1), 1);
        Json list = Json::array();
        for (size_t i = static_cast<size_t>((page - 1) * count);
             i < comments.size() && i < static_cast<size_t>(page * count); ++i) {
            list.push_back(routes.comment(*comments[i]));
        }
        Json out = Json::object();
        out["comments"] = std::move(list);
        out["previous_cursor"] = 0;
        out["next_cursor"] = 0;
        out["total_number"] = static_cast<std::int64_t>(comments.size());
        return answerJson(response, out);
    }
    if (!post && (path == "/friendships/friends.json" || path == "/friendships/followers.json" ||
                  path == "/friendships/friends/bilateral.json")) {
        const std::string owner = routes.field("uid");
        if (owner.empty())
            return answerError(response, request, "miss required parameter (uid)", 10016);
        if (!content.author(owner))
            return answerError(response, request, "User does not exists!", 20003);
        // The signed-in account follows the accounts it has followed; any other account follows
        // the district's accounts. Every resident but the account itself follows it.
        auto listedIn = [&](const std::string& key) {
            // Comes first, so that no later rule can list an account as its own friend or
            // follower.
            if (key == owner)
                return false;
            if (path == "/friendships/followers.json")
                return !isDistrictAccount(key);
            if (path == "/friendships/friends.json" && owner == uid)
                return service.following_.count(key) > 0;
            // Also reached for the bilateral list, even when the owner is the signed-in account,
            // so that list does not change with its follows.
            return isDistrictAccount(key);
        };
        std::vector<const MicroblogAuthor*> listed;
        for (const auto& author : content.authors) {
            if (listedIn(author.key))
                listed.push_back(&author);
        }
        std::int64_t count =
            std::clamp<std::int64_t>(microblogNumber(routes.field("count"), 50), 1, 200);
        // The cursor is an index into the list, not a page number; a negative one is raised to 0.
        std::int64_t cursor = std::max<std::int64_t>(microblogNumber(routes.field("cursor"), 0), 0);
        const auto total = static_cast<std::int64_t>(listed.size());
        Json users = Json::array();
        for (std::int64_t i = cursor; i < total && i < cursor + count; ++i)
            users.push_back(routes.user(listed[static_cast<size_t>(i)]->key));
        Json out = Json::object();
        out["users"] = std::move(users);
        // 0 marks the end. With 120 accounts and count 50, cursor 0 gives next 50, cursor 50 gives
        // next 100, and cursor 100 gives next 0 with previous 50.
        out["next_cursor"] = cursor + count < total ? cursor + count : 0;
        out["previous_cursor"] = std::max<std::int64_t>(cursor - count, 0);
        out["total_number"] = total;
        return answerJson(response, out);
    }
    if (!post && path == "/remind/unread_count.json") {
        // A missing uid is refused as well, since the empty text differs from the account's id.
        if (routes.field("uid") != uid)
            return answerError(response, request, "uid is not the signed-in account", 10017);
        Json out = Json::object();
        out["status"] = service.unreadStatuses_;
        out["follower"] = 1;
        out["cmt"] = 2;
        out["dm"] = 0;
        out["mention_status"] = 1;
        out["mention_cmt"] = 0;
        return answerJson(response, out);
    }
    if (post && (path == "/friendships/create.json" || path == "/friendships/destroy.json")) {
        const MicroblogAuthor* author = routes.namedUser();
        if (!author)
            return answerError(response, request, "User does not exists!", 20003);
        // Following an account twice, or dropping one that isn't followed, changes nothing and is
        // no error. The answer is built after the change, so its "following" field shows the new
        // state.
        if (path == "/friendships/create.json")
            service.following_.insert(author->key);
        else
            service.following_.erase(author->key);
        return answerJson(response, routes.user(author->key));
    }
    if (post && (path == "/statuses/update.json" || path == "/statuses/upload.json")) {
        // The text is checked before the picture, so an upload that lacks both gets the error for
        // the text. Nothing is stored until both checks have passed.
        std::string text = routes.field("status");
        if (text.empty())
            return answerError(response, request, "content is null!", 20008);
        std::string picture;
        if (path == "/statuses/upload.json") {
            picture = pictureOf(routes.parts);
            if (picture.empty())
                return answerError(response, request, "pic is null!", 20007);
        }
        // The post has to be made first, because the picture is stored under its id. The picture
        // must be stored before the answer is built, since post() looks there for the addresses.
        MicroblogPost& made = routes.newPost(uid, text, 0);
        if (!picture.empty())
            service.uploads_[made.id] = picture;
        return answerJson(response, routes.post(made));
    }
    if (post && path == "/statuses/repost.json") {
        std::int64_t id = microblogNumber(routes.field("id"), 0);
        if (!routes.findPost(id))
            return answerError(response, request, "target weibo does not exist!", 20101);
        std::string text = routes.field("status");
        std::int64_t isComment = microblogNumber(routes.field("is_comment"), 0);
        // An empty text is replaced by a standard one. The new post points at the id given, even
        // if that is itself a repost.
        MicroblogPost& made = routes.newPost(uid, text.empty() ? "转发微博" : text, id);
        // A comment is added just for text the user wrote, not for the standard text. It takes the
        // next id after the repost's and hangs on the original, not on the repost.
        if (isComment != 0 && !text.empty()) {
            service.commented_.push_back(
                {service.nextId_++, id, uid, text, static_cast<std::int64_t>(std::time(nullptr))});
        }
        return answerJson(response, routes.post(made));
    }
    // Checks the target before the text, so an empty comment on an unknown post gets the error for
    // the post.
    if (post && path == "/comments/create.json") {
        std::int64_t id = microblogNumber(routes.field("id"), 0);
        std::string text = routes.field("comment");
        if (!routes.findPost(id))
            return answerError(response, request, "target weibo does not exist!", 20101);
        if (text.empty())
            return answerError(response, request, "content is null!", 20008);
        service.commented_.push_back(
            {service.nextId_++, id, uid, text, static_cast<std::int64_t>(std::time(nullptr))});
        // Built from the stored comment, after it was added, so the count in the included post
        // already has it.
        return answerJson(response, routes.comment(service.commented_.back()));
    }
    // Also reached when a known path is called with the wrong method, such as GET on an update.
    answerError(response, request, "Request Api not found!", 10020, 404);
}

}  // namespace

// Sets up the API, upload, trend and login routes. The handlers share ownership of the site but
// keep a plain pointer to the server, which therefore must be alive whenever one runs.
void registerSinaService(Server& server, std::shared_ptr<const SampleSite> site) {
    const Server* self = &server;
    auto api = [self, site](const Request& request, Response& response) {
        SinaService& service = site->sina();
        SinaRoutes routes{service, *site, siteBase(*self, *site), request, request.query, {}};
        // The body is read before the lock is taken, so parsing a large upload does not hold up
        // other requests. A body that can't be read is answered here, ahead of any redirect or
        // error that is set.
        auto fields = readMicroblogFields(request);
        if (!fields)
            return answerError(response, request, "bad multipart body: " + fields.error(), 10008);
        routes.fields = std::move(fields->fields);
        routes.parts = std::move(fields->parts);
        // Held until the answer is complete, so a call's checks, changes and JSON all see one
        // state and no other request comes between.
        std::lock_guard lock(service.mutex_);
        answerApi(service, routes, response);
    };
    // One handler serves both methods, and answerApi tells them apart by the request's method.
    server.routePrefix("GET", "/2/", api);
    server.routePrefix("POST", "/2/", api);

    server.routePrefix("GET", "/sina/uploads/", [site](const Request& request, Response& response) {
        SinaService& service = site->sina();
        std::lock_guard lock(service.mutex_);
        // 14 is the length of "/sina/uploads/", so what remains is the post id that post() put
        // into the address. No token is asked for.
        answerUpload(service.uploads_, request.path.substr(14), response);
    });

    server.route(
        "GET", "/sina-old/trends/statuses.json",
        [self, site](const Request& request, Response& response) {
            // This route asks for the app key in place of a token and bypasses answerApi, so a
            // redirect or error that is set does not affect it.
            if (request.queryValue("source") != site->options().sinaAppKey)
                return answerError(response, request, "source paramter(appkey) is missing", 10006);
            SinaService& service = site->sina();
            SinaRoutes routes{service, *site, siteBase(*self, *site), request, request.query, {}};
            std::lock_guard lock(service.mutex_);
            std::string trend = request.queryValue("trend_name");
            Json list = Json::array();
            for (const MicroblogPost* post : routes.allPosts()) {
                // An empty trend has to be ruled out, since searching for the empty text would
                // match each post. With no trend the answer is an empty array.
                if (!trend.empty() && post->text.find(trend) != std::string::npos)
                    list.push_back(routes.post(*post));
            }
            answerJson(response, list);
        });

    // The login: the page, then the signed-in redirect with the token in the fragment.
    auto checkClient = [site](const TextPairs& fields, Response& response) {
        // False means the request must go no further: both login handlers then return at once and
        // leave the response as it is.
        return checkTokenClient(fields, site->options().sinaAppKey, response);
    };
    // Carries the client's fields through the sign-in form, because the POST checks the client
    // again and needs the redirect address. A field that was missing is passed on as an empty one.
    auto hiddenFields = [](const TextPairs& fields) {
        TextPairs hidden;
        for (const char* key : {"client_id", "response_type", "redirect_uri", "display"})
            hidden.emplace_back(key, pairValue(fields, key));
        return hidden;
    };
    // The redirect address the run command registers; the app takes the navigation before it
    // loads, so this page shows only when something else follows the redirect.
    server.route("GET", "/sina/callback", [](const Request&, Response& response) {
        answerSignedInPage(response, "新浪微博");
    });
    // The redirect of a signed-in login: a new token, its lifetime and the account in the
    // fragment.
    auto signedIn = [site](Response& response, const std::string& redirect) {
        std::string lifetime = std::to_string(SinaService::kTokenLifetimeSeconds);
        // Each call makes a new token, and earlier ones stay valid until they expire. issueToken
        // takes the service's lock, so this must not run with the lock held.
        answerTokenRedirect(response, redirect,
                            {{"access_token", site->sina().issueToken()},
                             {"remind_in", lifetime},
                             {"expires_in", lifetime},
                             {"uid", site->microblog().sina.login.key}});
    };
    // The helpers are captured by copy, which is needed because they are locals of this function
    // and the handler runs after it has returned.
    server.route("GET", "/oauth2/authorize", [=](const Request& request, Response& response) {
        if (!checkClient(request.query, response))
            return;
        if (site->sina().instantLogin())
            return signedIn(response, pairValue(request.query, "redirect_uri"));
        answerSignInPage(response, "新浪微博 授权登录", "/oauth2/authorize",
                         hiddenFields(request.query), "");
    });
    server.route("POST", "/oauth2/authorize", [=](const Request& request, Response& response) {
        // Reads the client fields from the form body, where the page's hidden fields put them, and
        // not from the query.
        TextPairs fields = request.formFields();
        if (!checkClient(fields, response))
            return;
        const MicroblogLogin& login = site->microblog().sina.login;
        // A wrong name and a wrong password get the same message. The page is shown again with the
        // hidden fields from this form, so that a second try still knows where to redirect.
        if (pairValue(fields, "username") != login.username ||
            pairValue(fields, "password") != login.password) {
            return answerSignInPage(response, "新浪微博 授权登录", "/oauth2/authorize",
                                    hiddenFields(fields), "帐号或密码错误，请重新输入");
        }
        signedIn(response, pairValue(fields, "redirect_uri"));
    });
}

}  // namespace devserver
