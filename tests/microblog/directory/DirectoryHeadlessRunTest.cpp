// The government directory as a user opens it from the home grid in the built program, against
// the sample site: its rows with their service buttons, and a Tencent row's button opening the
// account timeline (its login first); screenshots go to the build folder's "screenshots" folder.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/HeadlessAppRun.h"
#include "tests/support/SampleSiteFixture.h"

using namespace platform;
using testing_support::allViews;
using testing_support::showsText;

namespace {

class DirectoryHeadlessRunTest : public testing_support::SampleSiteFixture {
  protected:
    void SetUp() override {
        SampleSiteFixture::SetUp();
        shots = testing_support::districtBuildFolder() + "/screenshots";
        std::filesystem::create_directories(shots);
    }
    Value dump(const std::string& name) {
        auto text = readFile(shots + "/" + name);
        EXPECT_TRUE(text) << name;
        return text ? parseJson(*text).value : Value();
    }
    static bool hasController(const Value& dump, const std::string& name) {
        for (const Value& c : dump["controllers"].list())
            if (c.text() == name)
                return true;
        return false;
    }

    testing_support::TemporaryFolder folder;
    std::string shots;
};

TEST_F(DirectoryHeadlessRunTest, GovernmentDirectoryListsAccountsAndOpensATencentOne) {
    const std::string script =
        "wait-idle 10\n"
        "tap-tag 1003\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shots +
        "/microblog-directory.png\n"
        "dump " +
        shots +
        "/microblog-directory.json\n"
        "tap-tag 101\n"
        "wait-idle 10\n"
        "wait 1\n"
        "dump " +
        shots + "/microblog-tencent-account.json\n";
    ASSERT_EQ(testing_support::runHeadless(folder.path(),
                                           testing_support::headlessSettings(baseUrl()), script),
              0)
        << readFile(folder.path() + "/log.txt").valueOr("");

    const Value directory = dump("microblog-directory.json");
    EXPECT_TRUE(hasController(directory, "QKpolicyMicroBolgViewController"));
    const auto views = allViews(directory);
    for (const char* text : {"政务微博", "云溪高新区发布", "云溪高新区管委会"})
        EXPECT_TRUE(showsText(views, text)) << text;
    EXPECT_TRUE(directory["alerts"].list().empty());

    const Value account = dump("microblog-tencent-account.json");
    // Without a stored login the timeline opens with the Tencent login page over it.
    EXPECT_TRUE(hasController(account, "TCWeiboVC"));
    EXPECT_TRUE(hasController(account, "TCWBLoginViewController"));
    EXPECT_TRUE(showsText(allViews(account), "腾讯微博登录"));
}

}  // namespace
