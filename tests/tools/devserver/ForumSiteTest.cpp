// The forum website and its login endpoint.
#include <gtest/gtest.h>

#include "tests/support/SampleSiteFixture.h"

namespace {

class ForumSiteTest : public testing_support::SampleSiteFixture {
  protected:
    // Builds the signed login path. The query holds username and userpassword twice, first for the
    // fixed account and then for the person signing in, so only their order tells the two apart.
    // Nothing is escaped here, so pass values without & or = in them.
    std::string loginPath(std::string_view fixedUser, std::string_view fixedPassword,
                          std::string_view user, std::string_view password,
                          std::string_view deviceid = "6F9619FF-8B86-D011-B42D-00C04FC964FF") {
        return "/DZ7.2/SelectMessage/Login.ashx" +
               signedQuery("method=login&username=" + std::string(fixedUser) + "&userpassword=" +
                           std::string(fixedPassword) + "&username=" + std::string(user) +
                           "&userpassword=" + std::string(password) +
                           "&deviceid=" + std::string(deviceid));
    }
};

TEST_F(ForumSiteTest, LoginAnswersTheUserOrAnError) {
    const auto& fixedUser = options().forumAccountUsername;
    const auto& fixedPassword = options().forumAccountPassword;
    auto ok = postTo(loginPath(fixedUser, fixedPassword, "yunxi_resident", "Resident2013"), "{}",
                     requestLayerHeaders());
    ASSERT_EQ(ok.json["error"], 0) << ok.body;
    EXPECT_EQ(ok.json["datas"]["username"], "yunxi_resident");
    EXPECT_EQ(ok.json["datas"]["uid"], "10086");

    struct BadCase {
        const char* what;
        std::string path;
    };
    // The first four cases each change one argument of the login that succeeded above, so that
    // argument alone can cause the refusal. The last is written out by hand because loginPath
    // passes every query through signedQuery.
    const BadCase cases[] = {
        {"wrong password", loginPath(fixedUser, fixedPassword, "yunxi_resident", "x")},
        {"unknown user", loginPath(fixedUser, fixedPassword, "nobody", "Resident2013")},
        {"wrong fixed account", loginPath(fixedUser, "guess", "yunxi_resident", "Resident2013")},
        {"no device id", loginPath(fixedUser, fixedPassword, "yunxi_resident", "Resident2013", "")},
        {"wrong sig",
         "/DZ7.2/SelectMessage/Login.ashx?sig=1&app_key=" + options().appKey + "&method=login"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = postTo(c.path, "{}", requestLayerHeaders());
        EXPECT_EQ(answer.json["error"], 1) << answer.body;
        // A missing or null datas passes too; what must not come back is a user object beside an
        // error.
        EXPECT_FALSE(answer.json["datas"].is_object());
    }
}

TEST_F(ForumSiteTest, WebsiteListsBoardsAndThreads) {
    auto index = get("/forum/");
    ASSERT_EQ(index.status, 200);
    EXPECT_NE(index.body.find("政务咨询"), std::string::npos);
    EXPECT_NE(index.body.find("/forum/thread/t001.html"), std::string::npos);
    // Fetches the page that the index was just seen to link to, then checks that an id without a
    // thread gives 404.
    auto thread = get("/forum/thread/t001.html");
    EXPECT_EQ(thread.status, 200);
    EXPECT_NE(thread.body.find("人才公寓申请需要什么材料"), std::string::npos);
    EXPECT_EQ(get("/forum/thread/t999.html").status, 404);
}

}  // namespace
