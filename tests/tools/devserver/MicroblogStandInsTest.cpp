// The Sina and Tencent stand-ins: a login redirect round trip, timelines, comments, posting,
// replies, and the error answers.
#include <gtest/gtest.h>

#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SinaService.h"
#include "tools/devserver/TencentService.h"

namespace {

using devserver::Json;

// The pairs of a "#a=1&b=2" fragment (values left escaped: tokens and ids need none).
std::map<std::string, std::string> fragmentOf(const std::string& location) {
    std::map<std::string, std::string> out;
    std::string fragment = location.substr(location.find('#') + 1);
    std::stringstream pieces(fragment);
    // Each piece is cut at its first '='. A piece without one becomes both key and value, by the
    // same wrap to 0, and a repeated key keeps its last value.
    for (std::string piece; std::getline(pieces, piece, '&');)
        out[piece.substr(0, piece.find('='))] = piece.substr(piece.find('=') + 1);
    return out;
}

class MicroblogStandInsTest : public testing_support::SampleSiteFixture {
  protected:
    // Each call makes a new client, used for one request. httplib does not follow redirects unless
    // told to, which lets the tests read the 302 answers and their Location themselves.
    httplib::Client client() { return httplib::Client(server().host(), port()); }

    // Sends params as the query and parses the body whatever the HTTP status, so error answers can
    // be read the same way. No answer at all records a test failure and gives a null Json, leaving
    // *status untouched; a body that is not JSON gives a discarded value instead of an exception.
    Json getJson(const std::string& path, const httplib::Params& params, int* status = nullptr) {
        auto result = client().Get(path, params, {});
        if (!result) {
            ADD_FAILURE() << "no answer to " << path;
            return {};
        }
        if (status)
            *status = result->status;
        return Json::parse(result->body, nullptr, false);
    }
    // Sends params as a URL-encoded form. Unlike getJson it records no failure when there is no
    // answer and just returns a null Json.
    Json postForm(const std::string& path, const httplib::Params& params) {
        auto result = client().Post(path, params);
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
};

// Nothing needs to listen here: the clients do not follow the redirect, and the tests only compare
// the address and read its fragment.
constexpr const char* kRedirect = "http://127.0.0.1:9/sina/callback";

// Walks the whole login: the form page, a wrong password, the right one, a call with the token
// from the redirect, and last the queries that must be refused before any form is shown.
TEST_F(MicroblogStandInsTest, SinaLoginRedirectsWithTheTokenInTheFragment) {
    const auto& login = site().microblog().sina.login;
    std::string query = "?client_id=" + options().sinaAppKey +
                        "&response_type=token&redirect_uri=" + kRedirect + "&display=mobile";
    auto page = client().Get("/oauth2/authorize" + query);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<form method=\"post\" action=\"/oauth2/authorize\">"),
              std::string::npos);
    EXPECT_NE(page->body.find(kRedirect), std::string::npos);

    httplib::Params form = {{"client_id", options().sinaAppKey}, {"response_type", "token"},
                            {"redirect_uri", kRedirect},         {"display", "mobile"},
                            {"username", login.username},        {"password", "wrong"}};
    // A wrong password is no HTTP error: the answer is 200 with a message in the page, and no
    // Location that could carry a token.
    auto refused = client().Post("/oauth2/authorize", form);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 200);
    EXPECT_FALSE(refused->has_header("Location"));
    EXPECT_NE(refused->body.find("帐号或密码错误"), std::string::npos);

    // httplib::Params is a multimap, so emplace alone would send the wrong password along with the
    // right one. The old entry has to go first.
    form.erase("password");
    form.emplace("password", login.password);
    auto signedIn = client().Post("/oauth2/authorize", form);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 302);
    std::string location = signedIn->get_header_value("Location");
    // rfind with position 0 matches only at the start, so the location must begin with the
    // requested address followed directly by '#'.
    ASSERT_EQ(location.rfind(std::string(kRedirect) + "#", 0), 0u) << location;
    auto values = fragmentOf(location);
    EXPECT_EQ(values["uid"], login.key);
    EXPECT_EQ(values["expires_in"], "604800");
    ASSERT_EQ(values["access_token"].size(), 32u);

    // The token works.
    Json uid = getJson("/2/account/get_uid.json", {{"access_token", values["access_token"]}});
    // The service gives uid as a number while the account keeps its key as text, hence stoll.
    EXPECT_EQ(uid["uid"].get<std::int64_t>(), std::stoll(login.key));

    // Each query has one fault: an unknown client_id, a response_type other than token, or a
    // redirect address that is not a web address.
    for (const char* bad : {"?client_id=1&response_type=token&redirect_uri=http://a/",
                            "?response_type=code&redirect_uri=http://a/",
                            "?response_type=token&redirect_uri=javascript:alert(1)"}) {
        std::string target = std::string("/oauth2/authorize") + bad;
        // Only the first query brings its own client_id. The others get the valid one here, so
        // that a missing client_id is not what refuses them.
        if (target.find("client_id=1") == std::string::npos)
            target += "&client_id=" + options().sinaAppKey;
        auto answer = client().Get(target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << bad;
    }
}

TEST_F(MicroblogStandInsTest, SinaTimelinesCommentsAndPosts) {
    std::string token = site().sina().issueToken();
    Json timeline = getJson("/2/statuses/user_timeline.json", {{"access_token", token},
                                                               {"screen_name", "云溪高新区发布"},
                                                               {"count", "24"},
                                                               {"page", "1"}});
    const Json& statuses = timeline["statuses"];
    // Asserted, not just expected, because later steps read statuses at fixed places up to index
    // 5.
    ASSERT_EQ(statuses.size(), 24u) << timeline;
    bool picture = false, plain = false, repost = false;
    for (const auto& post : statuses) {
        EXPECT_EQ(post["user"]["screen_name"], "云溪高新区发布");
        // Ids beyond 2^53 stay exact.
        EXPECT_GT(post["id"].get<std::int64_t>(), std::int64_t{1} << 53);
        // A number read as a double is exact only up to 2^53 = 9007199254740992; one more would
        // round back to that value. Comparing the integer with idstr shows that no digit was lost.
        EXPECT_EQ(std::to_string(post["id"].get<std::int64_t>()), post["idstr"]);
        // The three flags stay set once a post of their kind is seen. Plain means neither a
        // picture nor a repost, so the page has to mix all three kinds.
        picture = picture || post.contains("thumbnail_pic");
        plain = plain || (!post.contains("thumbnail_pic") && !post.contains("retweeted_status"));
        repost = repost || post.contains("retweeted_status");
    }
    EXPECT_TRUE(picture && plain && repost);
    EXPECT_NE(statuses[0]["user"]["profile_image_url"].get<std::string>().find("/50/"),
              std::string::npos);

    // One account's newest post shows the animated picture.
    Json home =
        getJson("/2/statuses/home_timeline.json", {{"access_token", token}, {"count", "100"}});
    bool animated = false;
    for (const auto& post : home["statuses"]) {
        // contains comes first because operator[] on a const Json needs the key to exist, and
        // posts without a picture have no original_pic.
        animated = animated || (post.contains("original_pic") &&
                                post["original_pic"].get<std::string>().ends_with(".gif"));
    }
    EXPECT_TRUE(animated);

    // Paging by count, page and since_id.
    Json second = getJson("/2/statuses/user_timeline.json", {{"access_token", token},
                                                             {"screen_name", "云溪高新区发布"},
                                                             {"count", "5"},
                                                             {"page", "2"}});
    // Page 2 with a count of 5 holds the places 5 to 9 of the full list, so its first post is
    // statuses[5].
    ASSERT_EQ(second["statuses"].size(), 5u);
    EXPECT_EQ(second["statuses"][0]["id"], statuses[5]["id"]);
    Json newer = getJson("/2/statuses/user_timeline.json", {{"access_token", token},
                                                            {"screen_name", "云溪高新区发布"},
                                                            {"since_id", statuses[3]["idstr"]}});
    // since_id leaves out the named post itself: newer than statuses[3] are the places 0, 1 and 2.
    EXPECT_EQ(newer["statuses"].size(), 3u);

    // Comments, then a new comment and a repost.
    std::string postId = statuses[1]["idstr"];
    Json comments = getJson("/2/comments/show.json", {{"access_token", token}, {"id", postId}});
    // The starting count is kept so that the check after both additions does not depend on how
    // many comments the sample data holds.
    size_t before = comments["comments"].size();
    EXPECT_EQ(comments["total_number"], before);
    Json made = postForm("/2/comments/create.json",
                         {{"access_token", token}, {"comment", "说得好"}, {"id", postId}});
    EXPECT_EQ(made["text"], "说得好") << made;
    // is_comment=1 makes the repost leave a comment on the original post as well, with the status
    // text as its text.
    Json reposted = postForm(
        "/2/statuses/repost.json",
        {{"access_token", token}, {"status", "转给大家看看"}, {"id", postId}, {"is_comment", "1"}});
    EXPECT_EQ(reposted["retweeted_status"]["idstr"], postId) << reposted;
    comments = getJson("/2/comments/show.json", {{"access_token", token}, {"id", postId}});
    // One comment came from create and one from the repost. The list is newest first, so the
    // repost's text stands at place 0.
    EXPECT_EQ(comments["comments"].size(), before + 2);
    EXPECT_EQ(comments["comments"][0]["text"], "转给大家看看");

    // A post with a picture comes back with its picture.
    httplib::MultipartFormDataItems upload = {{"access_token", token, "", ""},
                                              {"status", "园区夜景", "", ""},
                                              {"pic", "\x89PNG fake", "pic.png", "image/png"}};
    auto uploaded = client().Post("/2/statuses/upload.json", upload);
    ASSERT_TRUE(uploaded);
    Json uploadedPost = Json::parse(uploaded->body);
    ASSERT_TRUE(uploadedPost.contains("original_pic")) << uploaded->body;
    std::string address = uploadedPost["original_pic"];
    // The service gives a full address; cutting off the base URL leaves the path for the client.
    // The bytes served must be those uploaded.
    EXPECT_EQ(client().Get(address.substr(baseUrl().size()))->body, "\x89PNG fake");
}

TEST_F(MicroblogStandInsTest, SinaErrorsAnswerTheServicesErrorObject) {
    int status = 0;
    Json missing =
        getJson("/2/statuses/user_timeline.json",
                {{"access_token", "nosuchtoken"}, {"screen_name", "云溪高新区发布"}}, &status);
    EXPECT_EQ(status, 401);
    EXPECT_EQ(missing["error"], "invalid_access_token");

    std::string token = site().sina().issueToken();
    // The forced error hits a request whose token is valid. After it is cleared, the same request
    // gets as far as looking up post 1 and fails with 20101 instead, which shows that the first
    // error came from the switch.
    site().sina().setError("expired_token");
    Json expired = getJson("/2/comments/show.json", {{"access_token", token}, {"id", "1"}});
    EXPECT_EQ(expired["error"], "expired_token");
    site().sina().setError(std::nullopt);
    Json unknown = getJson("/2/comments/show.json", {{"access_token", token}, {"id", "1"}});
    EXPECT_EQ(unknown["error_code"], 20101);
}

TEST_F(MicroblogStandInsTest, SinaRefusesUnknownFieldsExpiredTokensAndCanRedirect) {
    std::string token = site().sina().issueToken();
    // A field the call does not know, here baseApp, is refused rather than ignored.
    Json unknown = getJson("/2/statuses/user_timeline.json",
                           {{"access_token", token}, {"screen_name", "a"}, {"baseApp", "0"}});
    EXPECT_EQ(unknown["error_code"], 10017);
    // A count must be a number to its last character; "5x" is not read as 5.
    Json notNumber = getJson("/2/statuses/user_timeline.json",
                             {{"access_token", token}, {"screen_name", "a"}, {"count", "5x"}});
    EXPECT_EQ(notNumber["error_code"], 10017);
    // A token issued with -1 has already run out when it is first used, so this error comes from
    // the token itself and not from setError.
    std::string old = site().sina().issueToken(-1);
    Json expired = getJson("/2/comments/show.json", {{"access_token", old}, {"id", "1"}});
    EXPECT_EQ(expired["error"], "expired_token");

    site().sina().setRedirect("http://127.0.0.1:9/");
    auto redirected = client().Get("/2/comments/show.json?access_token=" + token + "&id=1");
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->status, 302);
    // Cleared before the login below, whose own 302 must be the one that carries the token.
    site().sina().setRedirect(std::nullopt);

    // With instant login the first GET already answers with the redirect and its token; no form is
    // shown or posted.
    site().sina().setInstantLogin(true);
    auto login = client().Get("/oauth2/authorize?client_id=" + options().sinaAppKey +
                              "&response_type=token&redirect_uri=" + kRedirect);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 302);
    auto values = fragmentOf(login->get_header_value("Location"));
    EXPECT_EQ(values["access_token"].size(), 32u);
    EXPECT_EQ(values["expires_in"], "604800");
}

// Signs in as a browser would and then uses the token from the redirect for everything else:
// paging the timeline, listing and adding replies, and posting a picture.
TEST_F(MicroblogStandInsTest, TencentLoginTimelineRelaysAndReply) {
    const auto& login = site().microblog().tencent.login;
    std::string redirect = "http://127.0.0.1:9/tencent/callback";
    auto page = client().Get("/cgi-bin/oauth2/authorize?client_id=" + options().tencentAppKey +
                             "&response_type=token&redirect_uri=" + redirect);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    auto signedIn = client().Post("/cgi-bin/oauth2/authorize",
                                  httplib::Params{{"client_id", options().tencentAppKey},
                                                  {"response_type", "token"},
                                                  {"redirect_uri", redirect},
                                                  {"username", login.username},
                                                  {"password", login.password}});
    ASSERT_TRUE(signedIn);
    ASSERT_EQ(signedIn->status, 302);
    auto values = fragmentOf(signedIn->get_header_value("Location"));
    EXPECT_EQ(values["openid"], login.openid);
    std::string token = values["access_token"];
    ASSERT_EQ(token.size(), 32u);

    // The sign-in fields that go with the API calls below. The openid has to belong to the same
    // login as the token.
    httplib::Params auth = {{"access_token", token},
                            {"openid", login.openid},
                            {"oauth_consumer_key", options().tencentAppKey},
                            {"clientip", "127.0.0.1"},
                            {"oauth_version", "2.a"},
                            {"scope", "all"},
                            {"format", "json"}};
    // Adds the sign-in fields to a call's own. Params is a multimap, so a key given in both would
    // be sent twice; keep the two sets apart.
    auto with = [&](httplib::Params more) {
        more.insert(auth.begin(), auth.end());
        return more;
    };
    // Asks for a timeline page using default fields, with those in page put in their place.
    auto timelinePage = [&](httplib::Params page) {
        httplib::Params fields = {{"pageflag", "0"},   {"pagetime", "0"},  {"reqnum", "30"},
                                  {"lastid", "0"},     {"name", "yx_g02"}, {"type", "0"},
                                  {"contenttype", "0"}};
        // Changes the value in place, since inserting would send the field twice. The key must be
        // one of the seven defaults above; find gives end() for others, which must not be
        // dereferenced.
        for (auto& [key, value] : page)
            fields.find(key)->second = value;
        return getJson("/api/statuses/user_timeline", with(fields));
    };
    Json timeline = timelinePage({});
    ASSERT_EQ(timeline["errcode"], 0) << timeline;
    const Json& info = timeline["data"]["info"];
    ASSERT_EQ(info.size(), 24u);
    bool picture = false, relay = false;
    for (const auto& tweet : info) {
        // These fields must be text in each tweet, ids included, while timestamp must be an
        // integer.
        for (const char* key : {"id", "nick", "head", "text", "origtext", "from"})
            ASSERT_TRUE(tweet[key].is_string()) << key;
        ASSERT_TRUE(tweet["timestamp"].is_number_integer());
        // tweet is const, so image and source must be present as keys in each tweet, whether or
        // not they hold a picture or a relayed tweet.
        picture = picture || tweet["image"].is_array();
        relay = relay || tweet["source"].is_object();
    }
    EXPECT_TRUE(picture && relay);
    // The next page follows the last tweet of the one before.
    Json first = timelinePage({{"reqnum", "10"}});
    ASSERT_EQ(first["data"]["info"].size(), 10u);
    const Json& last = first["data"]["info"][9];
    // The next page is asked for with pageflag 1 and both the time and the id of the last tweet
    // received. After the places 0 to 9 it has to start with info[10], without repeating or
    // skipping one.
    Json next = timelinePage({{"pageflag", "1"},
                              {"reqnum", "10"},
                              {"pagetime", std::to_string(last["timestamp"].get<std::int64_t>())},
                              {"lastid", last["id"]}});
    ASSERT_EQ(next["data"]["info"].size(), 10u);
    EXPECT_EQ(next["data"]["info"][0]["id"], info[10]["id"]);

    // The pictures answer with the three widths.
    std::string head = info[0]["head"];
    EXPECT_EQ(client().Get(head.substr(baseUrl().size()) + "/120")->status, 200);

    std::string id = info[2]["id"];
    Json before = getJson("/api/t/re_list", with({{"flag", "1"},
                                                  {"rootid", id},
                                                  {"pageflag", "0"},
                                                  {"pagetime", "0"},
                                                  {"reqnum", "10"},
                                                  {"twitterid", "0"}}));
    ASSERT_EQ(before["ret"], 0) << before;
    size_t count = before["data"]["info"].size();

    Json reply = postForm("/api/t/reply", with({{"content", "支持！"}, {"reid", id}}));
    EXPECT_EQ(reply["errcode"], 0) << reply;
    Json after = getJson("/api/t/re_list", with({{"flag", "1"},
                                                 {"rootid", id},
                                                 {"pageflag", "0"},
                                                 {"pagetime", "0"},
                                                 {"reqnum", "10"},
                                                 {"twitterid", "0"}}));
    // A page holds at most the 10 replies asked for. With 4 replies before, 5 are expected; with
    // 10 before, still 10, and the new one shows only by standing first.
    ASSERT_EQ(after["data"]["info"].size(), std::min<size_t>(count + 1, 10));
    EXPECT_EQ(after["data"]["info"][0]["text"], "支持！");

    // Refused because of the sign-in fields: the token is made up and no openid is sent. The next
    // call signs in properly but replies to an id that is no tweet.
    Json refused =
        postForm("/api/t/reply", {{"access_token", "x"}, {"content", "a"}, {"reid", id}});
    EXPECT_NE(refused["errcode"], 0);
    EXPECT_NE(postForm("/api/t/reply", with({{"content", "a"}, {"reid", "1"}}))["errcode"], 0);

    // A picture needs a multipart body, so the sign-in fields go in as parts of their own. An
    // empty file name marks a part as a plain field.
    httplib::MultipartFormDataItems upload;
    for (const auto& [key, value] : auth)
        upload.push_back({key, value, "", ""});
    upload.push_back({"content", "新区风光", "", ""});
    upload.push_back({"pic", "picture bytes", "logo.png", "image/png"});
    auto posted = client().Post("/api/t/add_pic", upload);
    ASSERT_TRUE(posted);
    EXPECT_EQ(Json::parse(posted->body)["ret"], 0) << posted->body;
}

TEST_F(MicroblogStandInsTest, SinaUnreadCountIsTheSignedInAccountsAndSwitchable) {
    std::string token = site().sina().issueToken();
    const std::string uid = site().microblog().sina.login.key;
    // The count starts at 3 and follows setUnreadCount from one request to the next.
    Json three = getJson("/2/remind/unread_count.json", {{"access_token", token}, {"uid", uid}});
    EXPECT_EQ(three["status"], 3);
    site().sina().setUnreadCount(0);
    Json none = getJson("/2/remind/unread_count.json", {{"access_token", token}, {"uid", uid}});
    EXPECT_EQ(none["status"], 0);
    site().sina().setUnreadCount(3);
    // The count is given only for the token's own account: another uid and a missing one are
    // refused with the same code.
    Json other = getJson("/2/remind/unread_count.json", {{"access_token", token}, {"uid", "1"}});
    EXPECT_EQ(other["error_code"], 10017);
    Json missing = getJson("/2/remind/unread_count.json", {{"access_token", token}});
    EXPECT_EQ(missing["error_code"], 10017);
}

TEST_F(MicroblogStandInsTest, SinaFriendshipListsPageAndFollowTheSignedInAccount) {
    std::string token = site().sina().issueToken();
    const std::string login = site().microblog().sina.login.key;
    // Lists one account's followers or friends with the shared token; more adds paging fields and
    // must not repeat access_token or uid.
    auto list = [&](const char* path, const std::string& uid, httplib::Params more = {}) {
        httplib::Params params{{"access_token", token}, {"uid", uid}};
        params.insert(more.begin(), more.end());
        return getJson(path, params);
    };
    // Turns an answer into ids in their listed order, with "+" after those the signed-in account
    // follows: "42+" is followed, "42" is not.
    auto ids = [](const Json& answer) {
        std::vector<std::string> out;
        for (const auto& user : answer["users"])
            out.push_back(user["idstr"].get<std::string>() +
                          (user["following"].get<bool>() ? "+" : ""));
        return out;
    };
    // The residents follow the signed-in account; it follows the first three of them.
    Json followers = list("/2/friendships/followers.json", login);
    ASSERT_EQ(followers["users"].size(), 6u) << followers;
    EXPECT_EQ(followers["total_number"], 6);
    const std::vector<std::string> friends = ids(list("/2/friendships/friends.json", login));
    ASSERT_EQ(friends.size(), 3u);
    const std::vector<std::string> followerIds = ids(followers);
    // Compares the marks along with the ids, so this checks both the order and that the first
    // three followers are followed back. The size of 6 asserted above keeps begin() + 3 inside the
    // list.
    EXPECT_EQ(std::vector<std::string>(followerIds.begin(), followerIds.begin() + 3), friends);
    EXPECT_NE(followerIds.back().back(), '+');  // not followed back
    for (const auto& user : followers["users"])
        EXPECT_GT(user["id"].get<std::int64_t>(), std::int64_t{1} << 53);

    // count and cursor page the list.
    Json middle = list("/2/friendships/followers.json", login, {{"count", "2"}, {"cursor", "2"}});
    ASSERT_EQ(middle["users"].size(), 2u);
    EXPECT_EQ(middle["users"][0]["idstr"], followers["users"][2]["idstr"]);
    EXPECT_EQ(middle["next_cursor"], 4);
    Json last = list("/2/friendships/followers.json", login, {{"count", "2"}, {"cursor", "4"}});
    EXPECT_EQ(last["next_cursor"], 0);

    // Following a district account puts it into the signed-in account's list; unfollowing
    // takes it out again.
    const std::string district = site().microblog().sina.authors.front().key;
    Json followed =
        postForm("/2/friendships/create.json", {{"access_token", token}, {"uid", district}});
    EXPECT_EQ(followed["following"], true) << followed;
    // A newly followed account goes to the front of the list.
    EXPECT_EQ(ids(list("/2/friendships/friends.json", login)).front(), district + "+");
    // The answer is not looked at here. The next line shows the effect: the list is back to its
    // earlier ids, order and marks.
    postForm("/2/friendships/destroy.json", {{"access_token", token}, {"uid", district}});
    EXPECT_EQ(ids(list("/2/friendships/friends.json", login)), friends);

    // Another account follows the district's accounts.
    std::string resident = friends.front();
    // The service takes the bare id, without the mark that ids added.
    resident.pop_back();  // the "+"
    Json others = list("/2/friendships/friends.json", resident);
    EXPECT_EQ(others["users"][0]["idstr"], district);

    // Each fault has its own answer: an unknown account, a missing uid, a cursor that is not a
    // number, and a missing token.
    EXPECT_EQ(list("/2/friendships/followers.json", "12345")["error_code"], 20003);
    EXPECT_EQ(getJson("/2/friendships/friends.json", {{"access_token", token}})["error_code"],
              10016);
    EXPECT_EQ(list("/2/friendships/friends.json", login, {{"cursor", "a"}})["error_code"], 10017);
    EXPECT_EQ(getJson("/2/friendships/friends.json", {{"uid", login}})["error"],
              "invalid_access_token");
}

TEST_F(MicroblogStandInsTest, SinaHotListsRankTheirPostsAndCheckTheirFields) {
    std::string token = site().sina().issueToken();
    // Pairs each list's path with the field it is ranked by, so that both lists go through the
    // same checks.
    struct Case {
        const char* path;
        const char* countKey;
    };
    for (const Case& c : {Case{"/2/statuses/hot/comments_daily.json", "comments_count"},
                          Case{"/2/statuses/hot/repost_daily.json", "reposts_count"}}) {
        SCOPED_TRACE(c.path);
        Json list = getJson(c.path, {{"access_token", token}, {"count", "50"}});
        // These calls answer with the bare array of posts, not with an object that holds statuses.
        ASSERT_TRUE(list.is_array());
        // At least two posts are needed, or the ranking loop below would compare nothing.
        ASSERT_GT(list.size(), 1u);
        // Compares neighbours, so each count must be no greater than the one before; equal counts
        // are allowed.
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_GE(list[i - 1][c.countKey], list[i][c.countKey]);
        for (const Json& post : list)
            EXPECT_TRUE(post.contains("thumbnail_pic"));
        EXPECT_EQ(getJson(c.path, {{"access_token", token}, {"count", "1"}}).size(), 1u);
        EXPECT_EQ(getJson(c.path, {{"access_token", token}, {"count", "x"}})["error_code"], 10017);
        // page is a known field for the timelines but not for these lists, so it is refused like
        // any unknown field.
        EXPECT_EQ(getJson(c.path, {{"access_token", token}, {"page", "1"}})["error_code"], 10017);
        EXPECT_EQ(getJson(c.path, {{"count", "5"}})["error_code"], 21332);
    }
}

}  // namespace
