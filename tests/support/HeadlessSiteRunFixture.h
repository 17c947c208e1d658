#pragma once
// The built program run headless against this test's sample site, with its screenshots and
// view dumps written to the build folder's "screenshots" folder.
//
//     class MyRunTest : public testing_support::HeadlessSiteRunFixture {};
//     TEST_F(MyRunTest, Opens) {
//         ASSERT_EQ(run("wait-idle 10\ndump " + shots + "/home.json\n"), 0) << log();
//         EXPECT_TRUE(hasController(dump("home.json"), "ViewController"));
//     }

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/HeadlessAppRun.h"
#include "tests/support/SampleSiteFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace testing_support {

class HeadlessSiteRunFixture : public SampleSiteFixture {
  protected:
    void SetUp() override {
        SampleSiteFixture::SetUp();
        shots = districtBuildFolder() + "/screenshots";
        std::filesystem::create_directories(shots);
    }

    // The program's exit status after the script; its console is log().
    int run(const std::string& script) {
        return runHeadless(folder.path(), headlessSettings(baseUrl()), script);
    }
    std::string log() const { return platform::readFile(folder.path() + "/log.txt").valueOr(""); }

    // A view dump the script wrote into `shots`.
    platform::Value dump(const std::string& name) {
        auto text = platform::readFile(shots + "/" + name);
        EXPECT_TRUE(text) << name;
        return text ? platform::parseJson(*text).value : platform::Value();
    }
    static bool hasController(const platform::Value& dump, const std::string& name) {
        for (const platform::Value& c : dump["controllers"].list())
            if (c.isText() && c.text() == name)
                return true;
        return false;
    }

    TemporaryFolder folder;
    std::string shots;
};

}  // namespace testing_support
