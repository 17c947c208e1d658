#pragma once
// A devserver serving the sample site of resources/sample/, one per test, and small helpers to
// ask it as the app does: district queries by POST with the request layer's headers, or by GET.
//
//     class MyTest : public testing_support::SampleSiteFixture {};
//     TEST_F(MyTest, Pages) {
//         auto answer = post("newscenter", "method=newscenter&topTiltle=区内要闻");
//         EXPECT_EQ(answer.json["datas"].size(), 10u);
//     }

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/SampleSite.h"

namespace testing_support {

// resources/sample/ of the source tree.
std::string sampleDataFolder();

struct SiteAnswer {
    int status = 0;  // 0: no answer
    std::string body;
    std::string code;  // the "code" header
    std::string contentType;
    devserver::Json json;  // the parsed body (discarded when not JSON)
};

class SampleSiteFixture : public DevServerFixture {
  protected:
    void SetUp() override;

    // The options the site is loaded with (the cache folder is the fixture's own).
    virtual devserver::SampleSiteOptions siteOptions() const;

    const devserver::SampleSite& site() const { return *site_; }
    const devserver::SampleSiteOptions& options() const { return site_->options(); }

    // "?sig=..&app_key=.." with the site's values, then "&" and `query` when not empty.
    std::string signedQuery(std::string_view query) const;
    // "/qeltAPI/SelectMessage/<endpoint>.ashx" + signedQuery(query).
    std::string queryPath(std::string_view endpoint, std::string_view query) const;

    // A POST as the request layer sends it: the three headers and `body`.
    SiteAnswer post(std::string_view endpoint, std::string_view query,
                    std::string_view body = "{}");
    SiteAnswer postTo(const std::string& pathAndQuery, std::string_view body,
                      const httplib::Headers& headers);
    SiteAnswer get(const std::string& pathAndQuery, const httplib::Headers& headers = {});

    static httplib::Headers requestLayerHeaders();

    TemporaryFolder cache_;

  private:
    std::shared_ptr<devserver::SampleSite> site_;
};

}  // namespace testing_support
