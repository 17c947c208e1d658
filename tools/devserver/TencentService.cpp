/*
 * Answers a microblog API under "/api/" from sample content plus whatever clients post while the
 * server runs, and serves the OAuth login that hands out its tokens. A login stores a token in the
 * service, and API requests must then send it back with the openid and the app key. Each API
 * request gets its own TencentRoutes, which reads the fields and builds the JSON, while answerApi
 * checks the request and chooses the answer. Tokens, posts, replies, uploads and switches are
 * shared between requests under the service's mutex, which the route handlers take before touching
 * them directly.
 */
#include "tools/devserver/TencentService.h"

#include <algorithm>
#include <ctime>

#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/MicroblogAnswers.h"
#include "tools/devserver/OAuthPages.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/SiteBase.h"

namespace devserver {

TencentService::TencentService(MicroblogContent content) : content_(std::move(content)) {}

// Takes the mutex itself, so it must not be called by code that already holds it, such as
// answerApi: std::mutex is not recursive. The token maps to the login account's key, which
// answerApi later uses as the author of new posts and replies.
std::string TencentService::issueToken() {
    std::lock_guard lock(mutex_);
    std::string token = newAccessToken();
    tokens_[token] = content_.login.key;
    return token;
}

void TencentService::setInstantLogin(bool on) {
    std::lock_guard lock(mutex_);
    instantLogin_ = on;
}

bool TencentService::instantLogin() {
    std::lock_guard lock(mutex_);
    return instantLogin_;
}

void TencentService::setApiError(std::optional<std::pair<int, int>> retAndErrcode) {
    std::lock_guard lock(mutex_);
    apiError_ = retAndErrcode;
}

// Locks for callers outside the routes. answerApi reads apiError_ directly, because its caller
// already holds the mutex.
std::optional<std::pair<int, int>> TencentService::apiError() {
    std::lock_guard lock(mutex_);
    return apiError_;
}

namespace {

Json answer(int ret, int errcode, std::string msg, Json data) {
    Json out = Json::object();
    out["ret"] = ret;
    out["errcode"] = errcode;
    out["msg"] = std::move(msg);
    out["seqid"] = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    out["data"] = std::move(data);
    return out;
}

void answerJson(Response& response, const Json& json) {
    response.setJson(json.dump());
}

}  // namespace

// The view of one request: its fields and multipart parts, with the service and the request held
// by reference. It takes no lock, so the service's mutex must be held while its methods read
// posts, replies or uploads. The post and reply pointers it returns are for use under that same
// lock, since a later push_back may move the elements.
struct TencentRoutes {
    TencentService& service;
    std::string base;
    const Request& request;
    TextPairs fields;
    std::vector<MultipartPart> parts;

    std::string field(std::string_view key) const { return pairValue(fields, key); }
    // Tells a field sent with an empty value from one not sent at all, which field() alone does
    // not show.
    bool hasField(std::string_view key) const {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const auto& pair) { return pair.first == key; });
    }

    // The first field that is missing or not what the client must send, or "".
    std::string badParameter(const std::string& path) const {
        const std::pair<const char*, const char*> fixed[] = {
            {"oauth_version", "2.a"}, {"scope", "all"}, {"format", "json"}};
        for (const auto& [key, value] : fixed) {
            if (field(key) != value)
                return key;
        }
        if (field("clientip").empty())
            return "clientip";
        // Stays empty for the other paths, so those are checked only for the fixed fields and
        // clientip.
        std::vector<const char*> numbers;
        if (path == "/statuses/user_timeline")
            numbers = {"pageflag", "pagetime", "reqnum", "lastid", "type", "contenttype"};
        else if (path == "/t/re_list")
            numbers = {"flag", "rootid", "pageflag", "pagetime", "reqnum", "twitterid"};
        for (const char* key : numbers) {
            std::string value = field(key);
            // Only plain digits pass, so a sign, a space or a decimal point is refused, as is an
            // empty value. Nineteen digits is the length of the largest std::int64_t.
            if (value.empty() || value.size() > 19 ||
                !std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return key;
        }
        // Exactly one of the two must be sent: both or neither makes the two sides equal and is
        // refused. Presence counts here, not content, so "name=" with no "fopenid" passes and
        // answerApi then falls back to the signed-in account.
        if (path == "/statuses/user_timeline" && hasField("name") == hasField("fopenid"))
            return "name";
        return {};
    }

    std::vector<const MicroblogPost*> allPosts() const {
        return newestFirst(service.posted_, service.content_.posts);
    }
    const MicroblogPost* findPost(std::int64_t id) const {
        return devserver::findPost(allPosts(), id);
    }
    // Replies are appended as they arrive, so walking them backwards puts the latest first. The
    // sample comments follow in their stored order. The re_list answer sorts by time afterwards,
    // and tweet() needs only the number.
    std::vector<const MicroblogComment*> allReplies(std::int64_t root) const {
        std::vector<const MicroblogComment*> out;
        for (auto it = service.replies_.rbegin(); it != service.replies_.rend(); ++it) {
            if (it->postId == root)
                out.push_back(&*it);
        }
        for (const auto& comment : service.content_.comments) {
            if (comment.postId == root)
                out.push_back(&comment);
        }
        return out;
    }

    std::string head(const std::string& key) const {
        return base + std::string(addresses::kTencentPicturePrefix) + "head-" + key;
    }
    // An author missing from the content is shown by its key, so the nick is still filled in.
    std::string nickOf(const std::string& key) const {
        const MicroblogAuthor* author = service.content_.author(key);
        return author ? author->nick : key;
    }

    // Builds the JSON for one post, with the reposted one nested under "source". The nested call
    // passes withSource as false, which ends the recursion after one level: if C reposts B and B
    // reposts A, C's answer holds B, and B's own source is null.
    Json tweet(const MicroblogPost& post, bool withSource = true) const {
        Json out = Json::object();
        out["id"] = std::to_string(post.id);
        out["name"] = post.author;
        out["nick"] = nickOf(post.author);
        out["head"] = head(post.author);
        out["text"] = post.text;
        out["origtext"] = post.text;
        out["from"] = post.client;
        out["timestamp"] = post.time;
        out["type"] = post.repostOf ? 2 : 1;
        out["location"] = "云溪 高新区";
        // A picture sent by a client is looked up by post id and goes before a sample picture's
        // name. A post with neither gets an explicit null.
        if (service.uploads_.count(post.id)) {
            out["image"] = Json::array({base + "/tencent/uploads/" + std::to_string(post.id)});
        } else if (!post.picture.empty()) {
            out["image"] =
                Json::array({base + std::string(addresses::kTencentPicturePrefix) + post.picture});
        } else {
            out["image"] = nullptr;
        }
        // Null also when the reposted id is not found; the type above still says repost in that
        // case.
        const MicroblogPost* original =
            withSource && post.repostOf ? findPost(post.repostOf) : nullptr;
        out["source"] = original ? tweet(*original, false) : Json(nullptr);
        // Counts direct reposts only, by adding 1 for each post whose repostOf is this id. A
        // repost of a repost counts for the middle post, not for the first.
        size_t relays = 0;
        for (const MicroblogPost* other : allPosts())
            relays += other->repostOf == post.id;
        out["count"] = static_cast<std::int64_t>(relays);
        out["mcount"] = static_cast<std::int64_t>(allReplies(post.id).size());
        return out;
    }

    // Also used for relays in the re_list answer, which are turned into MicroblogComment values
    // first.
    Json record(const MicroblogComment& comment) const {
        Json out = Json::object();
        out["id"] = std::to_string(comment.id);
        out["name"] = comment.author;
        out["nick"] = nickOf(comment.author);
        out["head"] = head(comment.author);
        out["text"] = comment.text;
        out["origtext"] = comment.text;
        out["from"] = "腾讯微博";
        out["timestamp"] = comment.time;
        out["type"] = 7;
        out["image"] = nullptr;
        out["source"] = nullptr;
        return out;
    }

    // Page flag 0: the newest; 1: the next older page; 2: newer than pagetime.
    template <class Item, class TimeOf, class IdOf>
    std::vector<const Item*> pageOf(const std::vector<const Item*>& items, TimeOf timeOf, IdOf idOf,
                                    bool& more) const {
        // Cuts one page out of a list that must already be sorted newest first, as both the time
        // search and the early stop below depend on that order. timeOf and idOf let posts and
        // comments share the code.
        std::int64_t flag = microblogNumber(field("pageflag"), 0);
        std::int64_t time = microblogNumber(field("pagetime"), 0);
        // The timeline names its last record "lastid" and re_list names it "twitterid", so
        // whichever is filled in is used, "lastid" first.
        std::int64_t last =
            microblogNumber(field("lastid").empty() ? field("twitterid") : field("lastid"), 0);
        // Keeps the page between 1 and 100 items: a reqnum of 0 gives 1 and 500 gives 100.
        std::int64_t count = std::clamp<std::int64_t>(microblogNumber(field("reqnum"), 20), 1, 100);
        // The next page starts after the record `last`, or else after the records of `time`.
        size_t first = 0;
        if (flag == 1) {
            // With ids 9, 8, 7, 6, a lastid of 8 and a reqnum of 2, the match is at index 1, so
            // the page starts at index 2 and holds 7 and 6. Nothing is left after it, so more
            // becomes false.
            auto after = std::find_if(items.begin(), items.end(),
                                      [&](const Item* item) { return idOf(*item) == last; });
            if (after != items.end()) {
                first = static_cast<size_t>(after - items.begin()) + 1;
            } else {
                // The last record is not in the list, so paging goes by time. The comparison is
                // strict: records dated exactly pagetime count as already shown. If none is older,
                // first equals the size and the page is empty.
                first = static_cast<size_t>(
                    std::find_if(items.begin(), items.end(),
                                 [&](const Item* item) { return timeOf(*item) < time; }) -
                    items.begin());
            }
        }
        std::vector<const Item*> out;
        for (size_t i = first; i < items.size() && out.size() < static_cast<size_t>(count); ++i) {
            // The list runs from new to old, so the first item that is not newer than pagetime
            // ends the page.
            if (flag == 2 && timeOf(*items[i]) <= time)
                break;
            out.push_back(items[i]);
        }
        more = first + out.size() < items.size();
        return out;
    }
};

namespace {

// Expects the service's mutex to be held by the caller throughout. The checks run in a fixed
// order: sign-in, the error switch, the parameters, then the path. The first that fails writes the
// answer, so a request with a bad token gets the sign error even while the error switch is set.
void answerApi(const SampleSite& site, TencentRoutes& routes, Response& response) {
    TencentService& service = routes.service;
    const Request& request = routes.request;
    auto token = service.tokens_.find(routes.field("access_token"));
    if (token == service.tokens_.end() || routes.field("openid") != service.content_.login.openid ||
        routes.field("oauth_consumer_key") != site.options().tencentAppKey) {
        return answerJson(response, answer(3, 1, "check sign error", nullptr));
    }
    if (service.apiError_) {
        return answerJson(response, answer(service.apiError_->first, service.apiError_->second,
                                           "switched error", nullptr));
    }
    const std::string me = token->second;
    // Drops four characters and keeps the slash: "/api/t/add" becomes "/t/add". The routes are
    // registered for "/api/", so the path is long enough.
    const std::string path = request.path.substr(4);  // after "/api"
    // Runs for POST requests too, so a new post also needs the fixed fields and clientip.
    if (std::string bad = routes.badParameter(path); !bad.empty())
        return answerJson(response, answer(1, 4, "bad parameter " + bad, nullptr));
    const bool post = request.method == "POST";
    auto now = static_cast<std::int64_t>(std::time(nullptr));

    if (!post && path == "/statuses/user_timeline") {
        std::string name =
            routes.field("name").empty() ? routes.field("fopenid") : routes.field("name");
        if (name.empty())
            name = me;
        if (!service.content_.author(name))
            return answerJson(response, answer(4, 6, "user not exist", nullptr));
        std::vector<const MicroblogPost*> posts;
        for (const MicroblogPost* p : routes.allPosts()) {
            if (p->author == name)
                posts.push_back(p);
        }
        bool more = false;
        auto page = routes.pageOf(
            posts, [](const MicroblogPost& p) { return p.time; },
            [](const MicroblogPost& p) { return p.id; }, more);
        Json info = Json::array();
        for (const MicroblogPost* p : page)
            info.push_back(routes.tweet(*p));
        Json data = Json::object();
        data["info"] = std::move(info);
        data["hasnext"] = more ? 0 : 1;  // the open API's 0 means more pages follow
        data["timestamp"] = now;
        return answerJson(response, answer(0, 0, "ok", data));
    }
    if (!post && path == "/t/re_list") {
        std::int64_t root = microblogNumber(routes.field("rootid"), 0);
        if (!routes.findPost(root))
            return answerJson(response, answer(4, 6, "tweet not exist", nullptr));
        std::int64_t flag = microblogNumber(routes.field("flag"), 1);
        if (flag < 0 || flag > 2)
            return answerJson(response, answer(1, 4, "bad parameter flag", nullptr));
        // Relays (flag 0 and 1) and comments (1 and 2) as one list of records, newest first.
        std::vector<MicroblogComment> records;
        if (flag != 2) {
            for (const MicroblogPost* p : routes.allPosts()) {
                // A relay is recast as a comment record with its own id and time, so that relays
                // and comments can be sorted and paged together.
                if (p->repostOf == root)
                    records.push_back({p->id, root, p->author, p->text, p->time});
            }
        }
        if (flag != 0) {
            for (const MicroblogComment* c : routes.allReplies(root))
                records.push_back(*c);
        }
        // Records with equal times keep the order they were added in, so relays stay ahead of
        // comments.
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a.time > b.time; });
        // These point into records, which must not grow or be sorted again until the page has been
        // turned into JSON.
        std::vector<const MicroblogComment*> pointers;
        for (const auto& r : records)
            pointers.push_back(&r);
        bool more = false;
        auto page = routes.pageOf(
            pointers, [](const MicroblogComment& c) { return c.time; },
            [](const MicroblogComment& c) { return c.id; }, more);
        Json info = Json::array();
        for (const MicroblogComment* c : page)
            info.push_back(routes.record(*c));
        Json data = Json::object();
        data["info"] = std::move(info);
        data["hasnext"] = more ? 0 : 1;
        data["timestamp"] = now;
        return answerJson(response, answer(0, 0, "ok", data));
    }
    if (!post && path == "/user/info") {
        Json data = Json::object();
        data["name"] = me;
        data["nick"] = routes.nickOf(me);
        data["openid"] = service.content_.login.openid;
        data["head"] = routes.head(me);
        return answerJson(response, answer(0, 0, "ok", data));
    }
    if (post && (path == "/t/add" || path == "/t/add_pic" || path == "/t/reply")) {
        std::string content = routes.field("content");
        if (content.empty())
            return answerJson(response, answer(1, 1, "content is empty", nullptr));
        Json data = Json::object();
        data["time"] = now;
        if (path == "/t/reply") {
            std::int64_t root = microblogNumber(routes.field("reid"), 0);
            if (!routes.findPost(root))
                return answerJson(response, answer(4, 6, "tweet not exist", nullptr));
            // Replies and posts draw their ids from the same counter, so a new reply never shares
            // an id with a new post.
            service.replies_.push_back({service.nextId_++, root, me, content, now});
            data["id"] = std::to_string(service.replies_.back().id);
            return answerJson(response, answer(0, 0, "ok", data));
        }
        // The picture is checked before an id is taken, so a refused upload leaves the service
        // unchanged.
        std::string picture;
        if (path == "/t/add_pic") {
            picture = pictureOf(routes.parts);
            if (picture.empty())
                return answerJson(response, answer(1, 1, "pic is empty", nullptr));
        }
        MicroblogPost made;
        made.id = service.nextId_++;
        made.author = me;
        made.text = content;
        made.time = now;
        made.client = "云溪高新区";
        if (!picture.empty())
            service.uploads_[made.id] = picture;
        // made is moved from here, so its id is read back from the stored post.
        service.posted_.push_back(std::move(made));
        data["id"] = std::to_string(service.posted_.back().id);
        return answerJson(response, answer(0, 0, "ok", data));
    }
    // Reached by an unknown path and also by a known one with the wrong method, such as a GET of
    // "/t/add".
    response.status = 404;
    answerJson(response, answer(1, 404, "no such api", nullptr));
}

}  // namespace

// The handlers keep a plain pointer to the server, which must therefore outlive them, and a shared
// pointer that keeps the site alive.
void registerTencentService(Server& server, std::shared_ptr<const SampleSite> site) {
    const Server* self = &server;
    auto api = [self, site](const Request& request, Response& response) {
        TencentService& service = site->tencent();
        TencentRoutes routes{service, siteBase(*self, *site), request, request.query, {}};
        // The body is parsed before the lock is taken, so reading a large upload does not hold up
        // other requests. A body that cannot be read is answered without touching the service.
        auto fields = readMicroblogFields(request);
        if (!fields)
            return answerJson(response, answer(1, 1, "bad multipart body", nullptr));
        routes.fields = std::move(fields->fields);
        routes.parts = std::move(fields->parts);
        std::lock_guard lock(service.mutex_);
        answerApi(*site, routes, response);
    };
    server.routePrefix("GET", "/api/", api);
    server.routePrefix("POST", "/api/", api);

    server.routePrefix("GET", "/tencent/uploads/",
                       [site](const Request& request, Response& response) {
                           TencentService& service = site->tencent();
                           // The prefix is 17 characters long. Only the part up to the next slash
                           // is the id, so "/tencent/uploads/12/460" looks up "12"; with no
                           // further slash, the whole rest is used.
                           std::string rest = request.path.substr(17);
                           std::lock_guard lock(service.mutex_);
                           answerUpload(service.uploads_, rest.substr(0, rest.find('/')), response);
                       });

    auto checkClient = [site](const TextPairs& fields, Response& response) {
        return checkTokenClient(fields, site->options().tencentAppKey, response);
    };
    // Carries the client's OAuth fields through the login form, so that the POST can check the
    // client again and signedIn still finds the redirect address and state.
    auto hiddenFields = [](const TextPairs& fields) {
        TextPairs hidden;
        for (const char* key : {"client_id", "response_type", "redirect_uri", "state"})
            hidden.emplace_back(key, pairValue(fields, key));
        return hidden;
    };
    server.route("GET", "/tencent/callback", [](const Request&, Response& response) {
        answerSignedInPage(response, "腾讯微博");
    });
    constexpr const char* kAuthorize = "/cgi-bin/oauth2/authorize";
    // Ends both ways of logging in, the instant one and the form. It runs without the mutex held,
    // because issueToken locks it. Only the access token is stored; the openkey is a fresh value
    // that is not kept.
    auto signedIn = [site](const TextPairs& fields, Response& response) {
        const MicroblogLogin& login = site->microblog().tencent.login;
        std::string token = site->tencent().issueToken();
        const MicroblogAuthor* me = site->microblog().tencent.author(login.key);
        TextPairs fragment{{"access_token", token},  {"expires_in", "604800"},
                           {"openid", login.openid}, {"openkey", newAccessToken()},
                           {"name", login.key},      {"nick", me ? me->nick : login.key}};
        // Returned unchanged so the client can match the answer to its request, and left out when
        // the client sent none.
        if (std::string state = pairValue(fields, "state"); !state.empty())
            fragment.emplace_back("state", state);
        answerTokenRedirect(response, pairValue(fields, "redirect_uri"), fragment);
    };
    // Captures by value, because the helper lambdas are locals that are gone once registration
    // returns.
    server.route("GET", kAuthorize, [=](const Request& request, Response& response) {
        if (!checkClient(request.query, response))
            return;
        if (site->tencent().instantLogin())
            return signedIn(request.query, response);
        answerSignInPage(response, "腾讯微博 授权登录", kAuthorize, hiddenFields(request.query),
                         "");
    });
    server.route("POST", kAuthorize, [=](const Request& request, Response& response) {
        TextPairs fields = request.formFields();
        if (!checkClient(fields, response))
            return;
        const MicroblogLogin& login = site->microblog().tencent.login;
        if (pairValue(fields, "username") != login.username ||
            pairValue(fields, "password") != login.password) {
            // Shows the form again with the same hidden fields, so a second try still has
            // everything signedIn needs.
            return answerSignInPage(response, "腾讯微博 授权登录", kAuthorize, hiddenFields(fields),
                                    "帐号或密码错误，请重新输入");
        }
        signedIn(fields, response);
    });
}

}  // namespace devserver
