// The Tencent stand-in as the client library uses it: the scripted login with its state, the
// strict common and paging fields, the meaning of the relays-and-comments flag, the tweet with
// more than twenty records and the error switch.

#include <httplib.h>

#include <gtest/gtest.h>

#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/TencentService.h"

namespace {

using devserver::Json;

class TencentStandInTest : public testing_support::SampleSiteFixture {
  protected:
    // Builds a new client for each call, so no connection or setting carries over from one request
    // to the next.
    httplib::Client client() { return httplib::Client(server().host(), port()); }
    // Yields a null value when no HTTP answer arrives, and a discarded value instead of an
    // exception when the body is not JSON.
    Json get(const std::string& path, const httplib::Params& params) {
        auto result = client().Get(path, params, {});
        if (!result)
            return nullptr;
        return Json::parse(result->body, nullptr, false);
    }
    // Each call issues a new access token. The result is a multimap, so inserting a key that is
    // already there adds a second value instead of replacing the first.
    httplib::Params common() {
        return {{"access_token", site().tencent().issueToken()},
                {"openid", site().microblog().tencent.login.openid},
                {"oauth_consumer_key", options().tencentAppKey},
                {"clientip", "10.0.0.2"},
                {"oauth_version", "2.a"},
                {"scope", "all"},
                {"format", "json"}};
    }
    // Asks for one page, by default the first with ten records. Keys in paging must be among the
    // six defaults, because the result of find() is used unchecked.
    Json reList(const std::string& root, const char* flag, httplib::Params paging = {}) {
        httplib::Params fields = common();
        httplib::Params defaults = {{"flag", flag},    {"rootid", root}, {"pageflag", "0"},
                                    {"pagetime", "0"}, {"reqnum", "10"}, {"twitterid", "0"}};
        for (auto& [key, value] : paging)
            defaults.find(key)->second = value;
        fields.insert(defaults.begin(), defaults.end());
        return get("/api/t/re_list", fields);
    }
    // Refers to the first post held by the site's data and makes no copy; the list must not be
    // empty.
    const devserver::MicroblogPost& busyTweet() const {
        return site().microblog().tencent.posts.front();
    }
};

TEST_F(TencentStandInTest, TheScriptedLoginAnswersAtOnceWithTheState) {
    site().tencent().setInstantLogin(true);
    auto answer = client().Get("/cgi-bin/oauth2/authorize?client_id=" + options().tencentAppKey +
                               "&response_type=token&redirect_uri=http://a.test/cb&state=s1");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 302);
    std::string location = answer->get_header_value("Location");
    // rfind with position 0 tests for a prefix. The token has to stand in the fragment after #,
    // not in the query. The client does not follow redirects by default, so the 302 itself is
    // seen.
    EXPECT_EQ(location.rfind("http://a.test/cb#access_token=", 0), 0u) << location;
    EXPECT_NE(location.find("&state=s1"), std::string::npos);
    // An unknown application gets an error and no redirect, even with instant login switched on.
    auto wrongApp = client().Get(
        "/cgi-bin/oauth2/authorize?client_id=1&response_type=token&redirect_uri=http://a.test/cb");
    ASSERT_TRUE(wrongApp);
    EXPECT_EQ(wrongApp->status, 400);
}

TEST_F(TencentStandInTest, CommonAndPagingFieldsAreChecked) {
    // The unchanged request has to succeed first, so that each refusal below can be put down to
    // the one field altered.
    ASSERT_EQ(reList(std::to_string(busyTweet().id), "1")["ret"], 0);
    for (const char* key : {"clientip", "oauth_version", "scope", "format"}) {
        httplib::Params fields = common();
        // The value is overwritten in place, since an insert would leave the valid one beside it.
        // clientip is blanked, while the other three become "x".
        fields.find(key)->second = key == std::string("clientip") ? "" : "x";
        fields.insert({{"flag", "1"},
                       {"rootid", std::to_string(busyTweet().id)},
                       {"pageflag", "0"},
                       {"pagetime", "0"},
                       {"reqnum", "10"},
                       {"twitterid", "0"}});
        Json refused = get("/api/t/re_list", fields);
        EXPECT_EQ(refused["errcode"], 4) << key;
    }
    // "1e3" is a number in floating-point notation, but the field must be refused and named in the
    // message.
    Json notNumber = reList(std::to_string(busyTweet().id), "1", {{"pagetime", "1e3"}});
    EXPECT_EQ(notNumber["msg"], "bad parameter pagetime");
    // The flag has the values 0, 1 and 2; 3 is the first one beyond them.
    EXPECT_EQ(reList(std::to_string(busyTweet().id), "3")["errcode"], 4);
}

TEST_F(TencentStandInTest, TheFlagSelectsRelaysCommentsOrBothAndTheBusyTweetPagesThrice) {
    std::string root = std::to_string(busyTweet().id);
    std::vector<std::string> all;
    // Follows the pages by passing the last record's timestamp and id as the cursor. With 23
    // records, for instance, the pages would hold 10, 10 and 3.
    Json page = reList(root, "1");
    while (true) {
        ASSERT_EQ(page["ret"], 0) << page;
        const Json& info = page["data"]["info"];
        for (const auto& record : info)
            all.push_back(record["id"]);
        // A short page ends the loop. If the total is a multiple of ten, one more request brings
        // an empty page, which stops here before back() is called on it.
        if (info.size() < 10)
            break;
        // info refers into page, but the arguments are built before page is overwritten, so the
        // cursor is still read from the old page.
        page = reList(root, "1",
                      {{"pageflag", "1"},
                       {"pagetime", std::to_string(info.back()["timestamp"].get<std::int64_t>())},
                       {"twitterid", info.back()["id"]}});
    }
    EXPECT_GT(all.size(), 20u);
    // A cursor that repeated its own record would give duplicates, which the set would drop,
    // making the sizes differ.
    std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    // With 100 records to a page, each kind is expected to fit in one answer, and the two kinds
    // together must equal what flag 1 returned.
    size_t comments = reList(root, "2", {{"reqnum", "100"}})["data"]["info"].size();
    size_t relays = reList(root, "0", {{"reqnum", "100"}})["data"]["info"].size();
    EXPECT_EQ(comments + relays, all.size());
    EXPECT_GE(comments, static_cast<size_t>(devserver::kBusyTweetComments));
}

TEST_F(TencentStandInTest, TheErrorSwitchAnswersEveryApiRequest) {
    // The first number comes back as ret and the second as errcode, even though the request itself
    // is valid.
    site().tencent().setApiError(std::pair{3, 36});
    Json refused = reList(std::to_string(busyTweet().id), "1");
    EXPECT_EQ(refused["ret"], 3);
    EXPECT_EQ(refused["errcode"], 36);
    // An empty optional switches the error off, and the same request succeeds again.
    site().tencent().setApiError(std::nullopt);
    EXPECT_EQ(reList(std::to_string(busyTweet().id), "1")["ret"], 0);
}

}  // namespace
