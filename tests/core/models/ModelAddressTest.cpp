// Every feature data model's own address, asked of the local district server: each names a
// route the server answers with an envelope of error 0 (so the endpoint, the method and the
// keys the model writes are the ones the server reads).

#include <gtest/gtest.h>

#include <string>

#include "core/models/QKalbumModel.h"
#include "core/models/QKattractInvestmentModel.h"
#include "core/models/QKcollectViewsModel.h"
#include "core/models/QKenterpriseRecruitmnetModel.h"
#include "core/models/QKintroduceCompanyModel.h"
#include "core/models/QKjobDetailModel.h"
#include "core/models/QKloginModel.h"
#include "core/models/QKnetSpearkerListModel.h"
#include "core/models/QKnewImpressionModel.h"
#include "core/models/QKnewSituationModel.h"
#include "core/models/QKnewsListModel.h"
#include "core/models/QKnewsPaperListModel.h"
#include "core/models/QKnewsTopModel.h"
#include "core/models/QKpoliciesRegulationModel.h"
#include "core/models/QKquestionaireSurveyModel.h"
#include "core/models/QKreadingListModel.h"
#include "core/models/QKsearchJobModel.h"
#include "core/models/QKsecondAlbumModel.h"
#include "core/models/QKserviceHallModel.h"
#include "core/models/QKtalentServiceModel.h"
#include "core/net/CurrentSettings.h"
#include "core/net/ListPageReader.h"
#include "tests/support/SampleSiteFixture.h"

namespace {

// Points the current settings at the fixture's server for the length of each test. The models'
// address() calls take no server argument, so whatever base URL, sig and app key they need has to
// be in the settings before the first of them runs.
class ModelAddressTest : public testing_support::SampleSiteFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because baseUrl() and options() are read straight after it
        // to fill the settings.
        SampleSiteFixture::SetUp();
        platform::Settings settings;
        settings.district_base_url = baseUrl();
        settings.district_sig = options().sig;
        settings.district_app_key = options().appKey;
        // The forum login shares the district base URL, so a request of either kind stays on the
        // fixture's server.
        settings.forum_login_base_url = baseUrl();
        settings.forum_account_username = options().forumAccountUsername;
        settings.forum_account_password = options().forumAccountPassword;
        core::setCurrentSettings(settings);
    }
    void TearDown() override {
        // Default settings go back in before the base tear-down, so a later test in the same
        // process does not inherit this test's base URL or credentials.
        core::setCurrentSettings({});
        SampleSiteFixture::TearDown();
    }
};

// Builds one table of addresses and reads each in turn with the synchronous reader. The table is
// made inside the test body because its addresses depend on the settings from SetUp and on values
// taken from the sample data, such as a company name or an album id.
TEST_F(ModelAddressTest, EveryModelAddressIsARouteOfTheServer) {
    const auto& data = site().data();
    // These stop the test instead of merely failing it, because front() is called on each
    // collection below and has no defined result on an empty standard container.
    ASSERT_FALSE(data.companies().empty());
    ASSERT_FALSE(data.jobs().empty());
    ASSERT_FALSE(data.albums().empty());
    ASSERT_FALSE(data.questionnaires().empty());
    ASSERT_FALSE(data.forumUsers().empty());
    // The login case uses a member of the server's own sample data, since made-up credentials
    // could not be expected to give error 0.
    const auto& member = data.forumUsers().front();
    const std::string company = data.companies().front().name;
    const struct {
        const char* model;
        std::string address;
        bool rows;  // the answer lists rows in "datas"
    } cases[] = {
        {"QKnewsTopModel", core::QKnewsTopModel::address(), true},
        {"QKnewsListModel", core::QKnewsListModel::address("区内要闻"), true},
        {"QKnewsListModel 部门公告", core::QKnewsListModel::address("部门公告"), true},
        {"QKserviceHallModel", core::QKserviceHallModel::address(), true},
        {"QKattractInvestmentModel", core::QKattractInvestmentModel::address(), true},
        {"QKpoliciesRegulationModel", core::QKpoliciesRegulationModel::address(), true},
        {"QKcollectViewsModel", core::QKcollectViewsModel::address(), true},
        {"QKnewImpressionModel", core::QKnewImpressionModel::address(), true},
        {"QKalbumModel", core::QKalbumModel::address(), true},
        {"QKsecondAlbumModel",
         core::QKsecondAlbumModel::address(std::to_string(data.albums().front().id)), true},
        {"QKnetSpearkerListModel", core::QKnetSpearkerListModel::address("政务微博"), true},
        {"QKnetSpearkerListModel 企业信息", core::QKnetSpearkerListModel::address("企业信息"),
         true},
        {"QKnewsPaperListModel", core::QKnewsPaperListModel::address(), true},
        {"QKreadingListModel", core::QKreadingListModel::address(), true},
        {"QKtalentServiceModel", core::QKtalentServiceModel::address(), true},
        {"QKenterpriseRecruitmnetModel", core::QKenterpriseRecruitmnetModel::address(company),
         true},
        {"QKintroduceCompanyModel", core::QKintroduceCompanyModel::address(company), false},
        {"QKsearchJobModel", core::QKsearchJobModel::address("职位", "工程师"), true},
        {"QKsearchJobModel 公司", core::QKsearchJobModel::address("公司"), true},
        {"QKjobDetailModel", core::QKjobDetailModel::address(data.jobs().front().id), false},
        {"QKquestionaireSurveyModel",
         core::QKquestionaireSurveyModel::address(data.questionnaires().front().titleid), false},
        {"QKnewSituationModel", core::QKnewSituationModel::address(), false},
        {"QKloginModel",
         core::FeatureDataModel::completedUrl(
             core::QKloginModel::address(),
             platform::Dictionary{{"username", platform::Value(member.username)},
                                  {"userpassword", platform::Value(member.password)},
                                  {"deviceid", platform::Value("0-1")}}),
         false},
    };
    // A page that does not arrive ends the whole test at that model, leaving the later rows
    // unread, while a wrong error value or an empty list is recorded and the loop goes on. The
    // trace puts the model's name into either kind of failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        core::ListPage page = core::readListPageNow(c.address);
        ASSERT_TRUE(page.arrived);
        EXPECT_EQ(page.answer["error"].intValue(), 0) << page.answer["errormsg"].text();
        // With rows false only the error value is checked. QKjobDetailModel, for example, passes
        // on error 0 alone, while QKnewsTopModel must also bring at least one entry in "datas".
        if (c.rows) {
            EXPECT_FALSE(page.answer["datas"].list().empty());
        }
    }
}

}  // namespace
