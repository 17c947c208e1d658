/*
 * Turns each Sina API call into a queued HTTP request and routes its answer by request type. The
 * public methods hand type, path and parameters to get or post; enqueue files a Sent entry under
 * the request's address, starts the overall time limit and queues the request. Finish, failure and
 * redirect all go through takeSent, which removes the entry, so the first of them settles the
 * request. dispatch turns JSON into Status, User or Comment records for the weakly held delegate,
 * while failures go out as kMMSinaRequestFailed notifications.
 */
#include "microblog/sina/WeiBoHttpManager.h"

#include <array>

#include "core/net/CurrentSettings.h"
#include "microblog/sina/Comment.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/User.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UrlBuilder.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FormRequest.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/RequestQueue.h"

namespace microblog {

namespace {

// enqueue sets the delayed cancel under this name and takeSent removes it by the same name, so
// both must use this constant.
constexpr const char* kTimeOutSelector = "overallTimeOut";

// Settings are read on each call, so a changed base address applies from the next request on. The
// older API's base is used without the "/2".
std::string apiBase() {
    return core::currentSettings().sina_api_base_url + "/2";
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// The optional timeline values: each only when not negative.
void addIfNotNegative(SinaParameters& params, const char* key, std::int64_t value) {
    // Zero is a real value and is sent; a caller passes a negative number such as -1 to leave the
    // key out.
    if (value >= 0)
        params.emplace_back(key, number(value));
}

// The timelines' optional values, in the service's order.
void addTimelineValues(SinaParameters& params, std::int64_t sinceID, std::int64_t maxID, int count,
                       int page, int baseApp, int feature) {
    addIfNotNegative(params, "since_id", sinceID);
    addIfNotNegative(params, "max_id", maxID);
    addIfNotNegative(params, "count", count);
    addIfNotNegative(params, "page", page);
    addIfNotNegative(params, "base_app", baseApp);
    addIfNotNegative(params, "feature", feature);
}

// Only these three texts mean a lost token, compared whole and with case, so their spelling must
// stay exactly as it is. Other errors leave the login alone.
bool isExpiryError(const platform::Value& answer) {
    static const std::array<std::string_view, 3> kExpiry{"auth faild!", "expired_token",
                                                         "invalid_access_token"};
    const platform::Value& error = answer["error"];
    if (!error.isText())
        return false;
    for (std::string_view text : kExpiry) {
        if (error.text() == text)
            return true;
    }
    return false;
}

bool isErrorObject(const platform::Value& answer) {
    const platform::Value& error = answer["error"];
    // Whatever stands under "error" counts, even an empty text or 0; only a missing or null entry
    // means no error.
    return !error.isNil() && !error.isNull();
}

// Entries that are not objects are dropped, so the result can be shorter than the answer: three
// entries with one null among them give two records. `Record` only supplies the make function.
template <class Record>
platform::List records(const platform::List& objects) {
    platform::List out;
    out.reserve(objects.size());
    for (const platform::Value& object : objects) {
        if (object.isDictionary())
            out.emplace_back(std::shared_ptr<platform::Object>(Record::make(object)));
    }
    return out;
}

// These three adapters give differently named factories the one name `make` that records() calls.
struct StatusRecord {
    static std::shared_ptr<Status> make(const platform::Value& o) {
        return Status::statusWithJsonDictionary(o);
    }
};
struct UserRecord {
    static std::shared_ptr<User> make(const platform::Value& o) {
        return User::userWithJsonDictionary(o);
    }
};
struct CommentRecord {
    static std::shared_ptr<Comment> make(const platform::Value& o) {
        return Comment::commentWithJsonDictionary(o);
    }
};

}  // namespace

// The same description serves as the request's user info, the failure notification's user info and
// the delegate's `request`. It holds no access token because get and post keep the token out of
// the parameters they store.
platform::Dictionary requestDescription(SinaRequestType type, const SinaParameters& parameters) {
    platform::Dictionary out;
    out.set("requestType", static_cast<int>(type));
    for (const auto& [key, value] : parameters)
        out.set(key, value);
    return out;
}

std::shared_ptr<WeiBoHttpManager> WeiBoHttpManager::initWithDelegate(
    std::weak_ptr<WeiBoHttpDelegate> delegate) {
    auto client = std::make_shared<WeiBoHttpManager>(Passkey{});
    client->requestQueue_ = platform::RequestQueue::queue();
    platform::RequestQueue& queue = *client->requestQueue_;
    // The client owns the queue and the queue owns these callbacks, so a strong reference here
    // would form a cycle and neither would be freed. A callback that arrives after the client is
    // gone does nothing.
    std::weak_ptr<WeiBoHttpManager> weak = client;
    queue.setReceiver(weak);
    queue.onRequestFinished = [weak](platform::HttpRequest& r) {
        if (auto self = weak.lock())
            self->requestFinished(r);
    };
    queue.onRequestFailed = [weak](platform::HttpRequest& r) {
        if (auto self = weak.lock())
            self->requestFailed(r);
    };
    queue.onRequestRedirected = [weak](platform::HttpRequest& r, const std::string&) {
        if (auto self = weak.lock())
            self->requestRedirected(r);
    };
    // The requests are independent of each other, so one failure must not cancel the rest of the
    // queue.
    queue.setShouldCancelAllRequestsOnFailure(false);
    queue.setShowAccurateProgress(true);
    client->delegate_ = std::move(delegate);
    return client;
}

WeiBoHttpManager::WeiBoHttpManager(Passkey) {}

WeiBoHttpManager::~WeiBoHttpManager() {
    // The delayed cancels are registered under raw request addresses. They are dropped while
    // `sent_` still lists those addresses, before the queue is reset.
    for (const auto& [request, sent] : sent_)
        platform::RunLoop::main().cancelPerforms(request);
    if (requestQueue_)
        requestQueue_->reset();
}

void WeiBoHttpManager::start() {
    if (requestQueue_->isSuspended())
        requestQueue_->start();
}
void WeiBoHttpManager::pause() {
    requestQueue_->setSuspended(true);
}
void WeiBoHttpManager::resume() {
    requestQueue_->setSuspended(false);
}
void WeiBoHttpManager::cancel() {
    requestQueue_->cancelAllOperations();
}
bool WeiBoHttpManager::isRunning() const {
    // Running means not suspended; an idle queue without requests also counts as running.
    return !requestQueue_->isSuspended();
}
std::size_t WeiBoHttpManager::requestsCount() const {
    return requestQueue_->requestsCount();
}

std::string WeiBoHttpManager::generateURL(std::string_view base, const SinaParameters* params) {
    // Null parameters return the base unchanged, whereas an empty list still goes through the
    // builder with a "?" added.
    if (!params)
        return std::string(base);
    platform::UrlBuilder url = platform::UrlBuilder::fromUrl(std::string(base) + "?");
    for (const auto& [key, value] : *params)
        url.addQuery(key, value);
    return url.text();
}

// Asks for the OAuth 2 implicit grant: with "token" as response type the redirect carries the
// access token itself, not a code to exchange.
std::string WeiBoHttpManager::getOauthCodeUrl() const {
    platform::Settings settings = core::currentSettings();
    SinaParameters params{{"client_id", settings.sina_app_key},
                          {"response_type", "token"},
                          {"redirect_uri", settings.sina_redirect_url},
                          {"display", "mobile"}};
    return generateURL(settings.sina_api_base_url + "/oauth2/authorize", &params);
}

// Walks the "&"-separated pieces and returns the first value named screen_name or user_id.
// "a=1&user_id=7&screen_name=bob" gives "7", since position decides and not the name. The value is
// returned as it stands, without undoing any URL escapes.
std::optional<std::string> WeiBoHttpManager::extractUsernameFromHTTPBody(std::string_view body) {
    while (!body.empty()) {
        std::size_t amp = body.find('&');
        std::string_view piece = body.substr(0, amp);
        std::size_t eq = piece.find('=');
        // A piece must hold exactly one "="; with none or several it is skipped and the search
        // goes on.
        if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos) {
            std::string_view name = piece.substr(0, eq);
            if (name == "screen_name" || name == "user_id")
                return std::string(piece.substr(eq + 1));
        }
        // No further "&" means this was the last piece; without the break, amp + 1 would wrap
        // round to 0 and the loop would never end.
        if (amp == std::string_view::npos)
            break;
        body.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// Read afresh for each request that carries a token, so a new login takes effect at once. Without
// a stored token the text is empty and the request still goes out.
std::string WeiBoHttpManager::readToken() {
    authToken_ = SinaSession::accessToken().value_or("");
    return authToken_;
}

void WeiBoHttpManager::refreshUserId() {
    // With nothing stored, the id already held is kept and not cleared.
    if (auto id = platform::UserDefaults::standardUserDefaults()->stringForKey(kSinaUserIDKey))
        userId_ = *id;
}

// Sends the parameters in the URL's query. `sent` is the list with the token in front, used only
// for the URL; `params` stays free of it and goes into the Sent entry, so the token does not reach
// notifications or the delegate.
void WeiBoHttpManager::get(SinaRequestType type, std::string_view path, SinaParameters params,
                           Api api, bool withToken) {
    std::string token = withToken ? readToken() : std::string();
    SinaParameters sent;
    if (withToken)
        sent.emplace_back("access_token", token);
    sent.insert(sent.end(), params.begin(), params.end());
    std::string base =
        api == Api::Current ? apiBase() : core::currentSettings().sina_old_api_base_url;
    auto request =
        platform::HttpRequest::requestWithUrl(generateURL(base + std::string(path), &sent));
    // The token is kept beside the parameters so that an expiry answer can be tied to the token
    // this request used.
    enqueue(request, {type, std::move(params), std::move(token)});
}

// Sends the fields in the form body, with the token added there and not in the URL. The stored
// fields leave out both the token and the picture.
void WeiBoHttpManager::post(SinaRequestType type, std::string_view path, SinaParameters fields,
                            std::optional<platform::Bytes> picture) {
    std::string token = readToken();
    auto request = platform::FormRequest::requestWithUrl(apiBase() + std::string(path));
    request->addPostValue("access_token", token);
    for (const auto& [key, value] : fields)
        request->addPostValue(key, value);
    if (picture)
        request->addData(std::move(*picture), "pic.png", "image/png", "pic");
    enqueue(request, {type, std::move(fields), std::move(token)});
}

void WeiBoHttpManager::enqueue(const std::shared_ptr<platform::HttpRequest>& request, Sent sent) {
    request->setTimeOutSeconds(kTimeOutSeconds);
    // Must come before the next statement, which moves `sent` away.
    request->setUserInfo(requestDescription(sent.type, sent.parameters));
    // The entry is filed before the request is queued, because a callback for a request without an
    // entry is ignored.
    sent_[request.get()] = std::move(sent);
    // The request's own limit is one of inactivity; this one holds for the whole request.
    std::weak_ptr<platform::HttpRequest> weak = request;
    // The weak pointer keeps the timer from holding a finished request alive. The raw address
    // serves only as the key under which takeSent cancels the timer.
    platform::RunLoop::main().performAfterDelay(request.get(), kTimeOutSelector, kTimeOutSeconds,
                                                [weak] {
                                                    if (auto r = weak.lock())
                                                        r->cancel();
                                                });
    requestQueue_->addOperation(request);
}

// Stops the time limit and hands over the entry, which can be done once per request. Nothing comes
// back for a request already settled, and the three callbacks then return without a word.
std::optional<WeiBoHttpManager::Sent> WeiBoHttpManager::takeSent(platform::HttpRequest& request) {
    platform::RunLoop::main().cancelPerforms(&request, kTimeOutSelector);
    auto found = sent_.find(&request);
    if (found == sent_.end())
        return std::nullopt;
    // Moved out before the erase, which destroys the stored entry.
    Sent sent = std::move(found->second);
    sent_.erase(found);
    return sent;
}

// The notification carries no object; its user info is the request description, from which a
// receiver tells whose request failed. The reason goes to the console only.
void WeiBoHttpManager::fail(const Sent& sent, std::string_view reason) {
    platform::console("Sina request failed: " + std::string(reason));
    platform::NotificationCenter::defaultCenter().post(
        kMMSinaRequestFailed, {}, requestDescription(sent.type, sent.parameters));
}

void WeiBoHttpManager::requestFailed(platform::HttpRequest& request) {
    auto sent = takeSent(request);
    if (!sent)
        return;
    // A request can fail without an error object, so the text has a fallback.
    fail(*sent, request.error() ? request.error()->description() : "no answer");
}

// A redirect counts as a failure. Taking the entry here also means that if the same request later
// finishes, requestFinished finds no entry and does not read the page as an answer.
void WeiBoHttpManager::requestRedirected(platform::HttpRequest& request) {
    auto sent = takeSent(request);
    if (!sent)
        return;
    platform::console("request will redirect");
    platform::NotificationCenter::defaultCenter().post(
        kMMSinaRequestFailed, {}, requestDescription(sent->type, sent->parameters));
}

// Checks for a lost token first and for the answer's shape second, then leaves the rest to
// dispatch.
void WeiBoHttpManager::requestFinished(platform::HttpRequest& request) {
    auto sent = takeSent(request);
    if (!sent)
        return;
    platform::JsonParseResult parsed = platform::parseJson(request.responseString());
    const platform::Value& answer = parsed.value;
    if (parsed.ok() && isExpiryError(answer) &&
        SinaSession::removeAccessTokenIfStill(sent->token)) {
        platform::console("detected auth faild!");
        platform::NotificationCenter::defaultCenter().post(kNeedToReLogin);
    }
    // An expired token does not end the method: its error object goes on to dispatch, so the
    // caller also hears that its own request did not succeed. Valid JSON that is a bare number or
    // text is refused here.
    if (!parsed.ok() || !(answer.isDictionary() || answer.isList()))
        return fail(*sent, "the answer is not a JSON object or list");
    dispatch(*sent, answer);
}

void WeiBoHttpManager::dispatch(const Sent& sent, const platform::Value& answer) {
    using T = SinaRequestType;
    // Locked once, so a delegate that is still there stays alive through the whole dispatch. It
    // may be null, and each case checks it before calling.
    auto delegate = delegate_.lock();
    platform::Dictionary request = requestDescription(sent.type, sent.parameters);
    const bool isObject = answer.isDictionary();
    // Only an object can carry an error; a list answer is never one.
    const bool error = isObject && isErrorObject(answer);
    // A list under `key` of the answer object, or a failure.
    auto listOf = [&](const char* key) -> const platform::Value* {
        // The returned pointer points into `answer`, so it must not be kept beyond this call.
        const platform::Value& list = answer[key];
        if (error || !list.isList()) {
            fail(sent, std::string("the answer has no \"") + key + "\" list");
            return nullptr;
        }
        return &list;
    };
    // For the requests answered by a bare list. An error object fails here too, since it is not a
    // list.
    auto wholeList = [&]() -> const platform::Value* {
        if (!answer.isList()) {
            fail(sent, "the answer is not a list");
            return nullptr;
        }
        return &answer;
    };
    // Reports the failure itself, so a case has only to return on false.
    auto object = [&]() -> bool {
        if (!isObject || error) {
            fail(sent, "the answer is an error");
            return false;
        }
        return true;
    };
    switch (sent.type) {
        case T::UserID: {
            if (!object())
                return;
            const platform::Value& uid = answer["uid"];
            // Checked before anything is stored, so an answer without a uid leaves the earlier id
            // in place.
            if (uid.isNil() || uid.isNull())
                return fail(sent, "the answer has no uid");
            userId_ = uid.description();
            // The defaults keep the value as the service sent it, while `userId_` holds its text.
            // Both are updated even without a delegate.
            platform::UserDefaults::standardUserDefaults()->setObject(uid, kSinaUserIDKey);
            if (delegate)
                delegate->didGetUserID(userId_, request);
            return;
        }
        case T::UserInfo: {
            if (!object())
                return;
            auto user = User::userWithJsonDictionary(answer);
            // An object without an error can still lack a user; the missing id reveals it and it
            // is reported as a failure.
            if (!user->hasId())
                return fail(sent, "the user has no id");
            if (delegate)
                delegate->didGetUserInfo(user, request);
            return;
        }
        case T::FollowByUserID:
        case T::FollowByUserName:
        case T::UnfollowByUserID:
        case T::UnfollowByUserName: {
            const platform::Value& id = answer["id"];
            platform::Dictionary result;
            // A refusal is not sent through fail(): the delegate hears it as a result of 1. An
            // answer {"id": 5} gives 0, while an error object, a list or a missing id gives 1.
            result.set("result", isObject && !error && !id.isNil() && !id.isNull() ? 0 : 1);
            // Requests by user name carry "screen_name" and no "uid", so their result has no "uid"
            // either.
            if (const platform::Value& uid = request["uid"]; !uid.isNil())
                result.set("uid", uid);
            if (!delegate)
                return;
            if (sent.type == T::FollowByUserID || sent.type == T::FollowByUserName)
                delegate->didFollowByUserIDWithResult(result, request);
            else
                delegate->didUnfollowByUserIDWithResult(result, request);
            return;
        }
        case T::CommentList: {
            const platform::Value* comments = listOf("comments");
            if (!comments)
                return;
            platform::Dictionary result;
            result.set("commentArrary", records<CommentRecord>(comments->list()));
            // The service's total is passed on as it came and need not equal the length of the
            // list beside it.
            result.set("count", answer["total_number"]);
            if (delegate)
                delegate->didGetCommentList(result, request);
            return;
        }
        case T::HomeLine:
        case T::UserStatus:
        case T::PublicTimeline: {
            // The list is checked before the delegate, so a malformed answer is announced as a
            // failure even when no delegate is left.
            const platform::Value* statuses = listOf("statuses");
            if (!statuses || !delegate)
                return;
            platform::List posts = records<StatusRecord>(statuses->list());
            if (sent.type == T::HomeLine)
                delegate->didGetHomeLine(posts, request);
            else if (sent.type == T::UserStatus)
                delegate->didGetUserStatus(posts, request);
            else
                delegate->didGetPublicTimelineWithStatues(posts, request);
            return;
        }
        case T::BilateralIdList:
        case T::BilateralIdListAll: {
            // The ids are handed over as the raw list, without records(), since they are plain
            // values and not objects. Both variants end in the same call, and "requestType" in the
            // request tells them apart.
            const platform::Value* ids = listOf("ids");
            if (ids && delegate)
                delegate->didGetBilateralIdList(*ids, request);
            return;
        }
        case T::BilateralUserList:
        case T::BilateralUserListAll:
        case T::FollowingUserList:
        case T::FollowedUserList: {
            const platform::Value* users = listOf("users");
            if (!users || !delegate)
                return;
            platform::List list = records<UserRecord>(users->list());
            if (sent.type == T::FollowingUserList)
                delegate->didGetFollowingUsersList(list, request);
            else if (sent.type == T::FollowedUserList)
                delegate->didGetFollowedUsersList(list, request);
            else
                delegate->didGetBilateralUserList(list, request);
            return;
        }
        case T::TrendStatues:
        case T::HotRepostDaily:
        case T::HotCommentDaily: {
            // These three answers are bare lists of posts, without the "statuses" key that the
            // other timelines have.
            const platform::Value* list = wholeList();
            if (!list || !delegate)
                return;
            platform::List posts = records<StatusRecord>(list->list());
            if (sent.type == T::TrendStatues)
                delegate->didGetTrendStatues(posts, request);
            else if (sent.type == T::HotRepostDaily)
                delegate->didGetHotRepostDaily(posts, request);
            else
                delegate->didGetHotCommentDaily(posts, request);
            return;
        }
        case T::FollowTrend:
            // object() stands first so that an error is reported even without a delegate; swapping
            // the two operands would silence it.
            if (object() && delegate)
                delegate->didGetTrendIDAfterFollowed(answer["topicid"].longLongValue(), request);
            return;
        case T::UnfollowTrend:
            if (object() && delegate)
                delegate->didGetTrendResultAfterUnfollowed(answer["result"].boolValue(), request);
            return;
        case T::PostText:
        case T::PostTextAndImage:
        case T::Repost: {
            if (!object())
                return;
            // A repost and a comment made through repost() are both read as a Status here, so
            // either answer needs an id to count as done.
            auto post = Status::statusWithJsonDictionary(answer);
            if (!post->hasId())
                return fail(sent, "the post has no id");
            if (!delegate)
                return;
            if (sent.type == T::Repost)
                delegate->didRepost(post, request);
            else
                delegate->didGetPostResult(post, request);
            return;
        }
        case T::UnreadCount:
            if (object() && delegate)
                delegate->didGetUnreadCount(answer.dictionary(), request);
            return;
    }
}

// --- the requests ---------------------------------------------------------------------------

void WeiBoHttpManager::getPublicTimelineWithCount(int count, int page) {
    get(SinaRequestType::PublicTimeline, "/statuses/public_timeline.json",
        {{"count", number(count)}, {"page", number(page)}});
}

// The answer to this request sets `userId_` and the stored id, which refreshUserId reads back for
// later calls.
void WeiBoHttpManager::getUserID() {
    get(SinaRequestType::UserID, "/account/get_uid.json", {});
}

void WeiBoHttpManager::getUserInfoWithUserID(std::int64_t uid) {
    // Only brings the held id up to date; the request asks about the `uid` passed in.
    refreshUserId();
    get(SinaRequestType::UserInfo, "/users/show.json", {{"uid", number(uid)}});
}

void WeiBoHttpManager::getBilateralIdList(std::int64_t uid, int count, int page, int sort) {
    refreshUserId();
    get(SinaRequestType::BilateralIdList, "/friendships/friends/bilateral/ids.json",
        {{"uid", number(uid)},
         {"count", number(count)},
         {"page", number(page)},
         {"sort", number(sort)}});
}

// Uses the same path as the paged variant but sends no count or page, leaving the service to apply
// its own defaults.
void WeiBoHttpManager::getBilateralIdListAll(std::int64_t uid, int sort) {
    refreshUserId();
    get(SinaRequestType::BilateralIdListAll, "/friendships/friends/bilateral/ids.json",
        {{"uid", number(uid)}, {"sort", number(sort)}});
}

void WeiBoHttpManager::getBilateralUserList(std::int64_t uid, int count, int page, int sort) {
    refreshUserId();
    get(SinaRequestType::BilateralUserList, "/friendships/friends/bilateral.json",
        {{"uid", number(uid)},
         {"count", number(count)},
         {"page", number(page)},
         {"sort", number(sort)}});
}

// Differs from the paged call in the missing count and page and in its request type; the delegate
// call is the same.
void WeiBoHttpManager::getBilateralUserListAll(std::int64_t uid, int sort) {
    refreshUserId();
    get(SinaRequestType::BilateralUserListAll, "/friendships/friends/bilateral.json",
        {{"uid", number(uid)}, {"sort", number(sort)}});
}

void WeiBoHttpManager::followByUserID(std::int64_t uid) {
    post(SinaRequestType::FollowByUserID, "/friendships/create.json", {{"uid", number(uid)}});
}

// The result of this follow has no "uid", so a receiver has to recognise it by the "screen_name"
// in the request.
void WeiBoHttpManager::followByUserName(const std::string& screenName) {
    post(SinaRequestType::FollowByUserName, "/friendships/create.json",
         {{"screen_name", screenName}});
}

void WeiBoHttpManager::unfollowByUserID(std::int64_t uid) {
    post(SinaRequestType::UnfollowByUserID, "/friendships/destroy.json", {{"uid", number(uid)}});
}

void WeiBoHttpManager::unfollowByUserName(const std::string& screenName) {
    post(SinaRequestType::UnfollowByUserName, "/friendships/destroy.json",
         {{"screen_name", screenName}});
}

// Goes to the older API without an access token and names the application through "source"
// instead.
void WeiBoHttpManager::getTrendStatues(const std::string& trendName) {
    // The name is escaped once, by the URL builder.
    get(SinaRequestType::TrendStatues, "/trends/statuses.json",
        {{"source", core::currentSettings().sina_app_key}, {"trend_name", trendName}}, Api::Older,
        false);
}

void WeiBoHttpManager::followTrend(const std::string& trendName) {
    post(SinaRequestType::FollowTrend, "/trends/follow.json", {{"trend_name", trendName}});
}

void WeiBoHttpManager::unfollowTrend(std::int64_t trendId) {
    post(SinaRequestType::UnfollowTrend, "/trends/destroy.json", {{"trend_id", number(trendId)}});
}

void WeiBoHttpManager::postWithText(const std::string& text) {
    post(SinaRequestType::PostText, "/statuses/update.json", {{"status", text}});
}

// Takes the upload path, as the picture travels as a file part beside the text. The bytes are
// moved on and do not appear in the request description.
void WeiBoHttpManager::postWithText(const std::string& text, platform::Bytes pngData) {
    post(SinaRequestType::PostTextAndImage, "/statuses/upload.json", {{"status", text}},
         std::move(pngData));
}

// Negative values are left out: sinceID 0, maxID -1, count 20, page 1, baseApp -1 and feature 0
// send since_id=0, count=20, page=1 and feature=0.
void WeiBoHttpManager::getHomeLine(std::int64_t sinceID, std::int64_t maxID, int count, int page,
                                   int baseApp, int feature) {
    refreshUserId();
    SinaParameters params;
    addTimelineValues(params, sinceID, maxID, count, page, baseApp, feature);
    get(SinaRequestType::HomeLine, "/statuses/home_timeline.json", std::move(params));
}

// The post's id comes back in the request description as text under "id", so a screen can tell
// whether a comment list is for its own post.
void WeiBoHttpManager::getCommentListWithID(std::int64_t statusId) {
    refreshUserId();
    get(SinaRequestType::CommentList, "/comments/show.json", {{"id", number(statusId)}});
}

// The user is chosen by screen name, which goes first and is sent even when empty; the remaining
// values follow the same rule as in getHomeLine.
void WeiBoHttpManager::getUserStatusUserID(const std::string& screenName, std::int64_t sinceID,
                                           std::int64_t maxID, int count, int page, int baseApp,
                                           int feature) {
    refreshUserId();
    SinaParameters params{{"screen_name", screenName}};
    addTimelineValues(params, sinceID, maxID, count, page, baseApp, feature);
    get(SinaRequestType::UserStatus, "/statuses/user_timeline.json", std::move(params));
}

void WeiBoHttpManager::repost(const std::string& statusId, const std::string& content,
                              int withComment) {
    // The value 2 writes a comment and no repost, on another path and with the text under
    // "comment". Other values are passed on as "is_comment". Both ways use the Repost type, so
    // both answers arrive through didRepost.
    if (withComment == 2) {
        post(SinaRequestType::Repost, "/comments/create.json",
             {{"comment", content}, {"id", statusId}});
        return;
    }
    post(SinaRequestType::Repost, "/statuses/repost.json",
         {{"status", content}, {"id", statusId}, {"is_comment", number(withComment)}});
}

// Pages by cursor and not by page number, and the cursor is sent even when it is negative.
void WeiBoHttpManager::getFollowingUserList(std::int64_t uid, int count, int cursor) {
    refreshUserId();
    get(SinaRequestType::FollowingUserList, "/friendships/friends.json",
        {{"uid", number(uid)}, {"count", number(count)}, {"cursor", number(cursor)}});
}

void WeiBoHttpManager::getFollowedUserList(std::int64_t uid, int count, int cursor) {
    refreshUserId();
    get(SinaRequestType::FollowedUserList, "/friendships/followers.json",
        {{"uid", number(uid)}, {"count", number(count)}, {"cursor", number(cursor)}});
}

// Needs no user id, so the stored one is not refreshed. The answer is expected as a bare list.
void WeiBoHttpManager::getHotRepostDaily(int count) {
    get(SinaRequestType::HotRepostDaily, "/statuses/hot/repost_daily.json",
        {{"count", number(count)}});
}

void WeiBoHttpManager::getHotCommnetDaily(int count) {
    get(SinaRequestType::HotCommentDaily, "/statuses/hot/comments_daily.json",
        {{"count", number(count)}});
}

// The uid is already text here and is sent as it is, without number().
void WeiBoHttpManager::getUnreadCount(const std::string& uid) {
    get(SinaRequestType::UnreadCount, "/remind/unread_count.json", {{"uid", uid}});
}

}  // namespace microblog
