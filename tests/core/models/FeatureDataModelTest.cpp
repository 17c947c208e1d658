/*
 * Sends requests through the feature data models to the in-process server and checks both what
 * goes out and what comes back to the Screen that asked. A typical test sets the server's answer
 * with routeAnswer, passes a Screen to a model's requestForData, and runs the main loop in
 * waitForCalls until the callback arrives. It then reads the recorded calls, the request log, the
 * shown alerts and, for models that cache rows, the database. The test must hold the Screen
 * itself, because a request does not keep its receiver alive.
 */
#include "core/models/FeatureDataModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/models/QKalbumModel.h"
#include "core/models/QKattractInvestmentModel.h"
#include "core/models/QKcollectViewsModel.h"
#include "core/models/QKcompanyInformationListModel.h"
#include "core/models/QKdetailsCommentseModel.h"
#include "core/models/QKdetailsOfMessageModel.h"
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
#include "core/models/QKpostMessageModel.h"
#include "core/models/QKquestionaireSurveyModel.h"
#include "core/models/QKreadingListModel.h"
#include "core/models/QKreplyModel.h"
#include "core/models/QKreplyQuickModel.h"
#include "core/models/QKsearchJobModel.h"
#include "core/models/QKsearchNewsModel.h"
#include "core/models/QKsecondAlbumModel.h"
#include "core/models/QKserviceHallModel.h"
#include "core/models/QKtalentServiceModel.h"
#include "core/models/QKtransmitPictureModel.h"
#include "core/models/QKwardenMailBoxModel.h"
#include "core/models/XUMenuListModel.h"
#include "core/net/DistrictUrl.h"
#include "core/store/SQLiteManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpClient.h"
#include "tests/core/CoreTestFixture.h"
#include "tests/support/ConsoleRecorder.h"
#include "tools/devserver/Server.h"

using platform::Dictionary;
using platform::Value;

namespace {

// A screen that adopts every callback interface and records each call.
struct Screen final : core::commonBackDelegate,
                      core::albumDelegate,
                      core::secondAlbumDelegate,
                      core::newImpressionTopBackDelegate,
                      core::newsTopBackDelegate,
                      core::ListModelBackDelegate {
    // The three values are kept just as the model passed them, so a test can tell the text "0"
    // from the number 0, and an empty list from nil.
    struct Call {
        std::string callback;
        Value code, message, data;
        // How many alerts had been shown when the callback ran: 1 means the alert came before the
        // call, 0 that it came later or not at all.
        std::size_t alertsBefore = 0;
    };
    // In order of arrival and not cleared between requests, so a test that reuses a screen has to
    // count upwards.
    std::vector<Call> calls;

    // Adding a call can move the vector's storage, so a reference into calls holds only until the
    // next callback.
    void record(const char* callback, const Value& c, const Value& m, const Value& d) {
        calls.push_back({callback, c, m, d, platform::AlertView::shownAlerts().size()});
    }
    void doFinished(const Value& c, const Value& m, const Value& d) override {
        record("doFinished", c, m, d);
    }
    void albumdoFinished(const Value& c, const Value& m, const Value& d) override {
        record("albumdoFinished", c, m, d);
    }
    void secondAlbumdoFinished(const Value& c, const Value& m, const Value& d) override {
        record("secondAlbumdoFinished", c, m, d);
    }
    void newImpressionTopdoFinished(const Value& c, const Value& m, const Value& d) override {
        record("newImpressionTopdoFinished", c, m, d);
    }
    void newsTopdoFinished(const Value& c, const Value& m, const Value& d) override {
        record("newsTopdoFinished", c, m, d);
    }
    void ListModeldoFinished(const Value& c, const Value& m, const Value& d) override {
        record("ListModeldoFinished", c, m, d);
    }
};

// The space in the second value shows the escaping: appended to a query, the two entries read
// &a=1&b=x%20y.
const Dictionary kContents{{"a", "1"}, {"b", "x y"}};

// Asks the model in its own form: the URL alone, the URL with kContents, or no URL.
template <class Model>
void ask(const std::string& url, const std::shared_ptr<Screen>& screen) {
    // The branches are chosen at compile time because requestForData takes different arguments
    // from model to model. A plain if would have to compile all three calls for each model.
    auto model = Model::instance();
    if constexpr (Model::kUrlForm == core::UrlForm::Url)
        model->requestForData(0, {}, {}, url, screen);
    else if constexpr (Model::kUrlForm == core::UrlForm::Dictionary)
        model->requestForData(0, {}, {}, url, kContents, screen);
    else
        model->requestForData(0, {}, {}, screen);
}

// One row of the table test. The request member hides the model's type, so that unrelated model
// classes fit in one vector. The form letter is written by hand while ask goes by kUrlForm, so a
// row whose letter disagrees with its model fails the test.
struct ModelCase {
    const char* model;
    char form;  // 'U', 'D', 'N'
    const char* callback;
    // The keys of kAnswer under which the expected message and data stand; unused for form 'N',
    // which gets no answer.
    const char* messageKey;
    const char* dataKey;
    std::function<void(const std::string&, const std::shared_ptr<Screen>&)> request;
};

// Most models read "errormsg" and "datas", hence the defaults. QKnewSituationModel takes its data
// from "url" and QKwardenMailBoxModel its message from "message".
template <class Model>
ModelCase modelCase(const char* name, char form, const char* callback,
                    const char* messageKey = "errormsg", const char* dataKey = "datas") {
    return {name, form, callback, messageKey, dataKey, &ask<Model>};
}

// A model added here also changes the count that the table test asserts.
std::vector<ModelCase> allModels() {
    return {
        modelCase<core::QKreadingListModel>("QKreadingListModel", 'U', "doFinished"),
        modelCase<core::QKnetSpearkerListModel>("QKnetSpearkerListModel", 'D', "doFinished"),
        modelCase<core::QKloginModel>("QKloginModel", 'D', "doFinished"),
        modelCase<core::QKnewsPaperListModel>("QKnewsPaperListModel", 'D', "doFinished"),
        modelCase<core::QKcompanyInformationListModel>("QKcompanyInformationListModel", 'D',
                                                       "doFinished"),
        modelCase<core::QKalbumModel>("QKalbumModel", 'U', "albumdoFinished"),
        modelCase<core::QKattractInvestmentModel>("QKattractInvestmentModel", 'U', "doFinished"),
        modelCase<core::QKcollectViewsModel>("QKcollectViewsModel", 'U', "doFinished"),
        modelCase<core::QKnewImpressionModel>("QKnewImpressionModel", 'U',
                                              "newImpressionTopdoFinished"),
        modelCase<core::QKpoliciesRegulationModel>("QKpoliciesRegulationModel", 'U', "doFinished"),
        modelCase<core::QKserviceHallModel>("QKserviceHallModel", 'U', "doFinished"),
        modelCase<core::QKenterpriseRecruitmnetModel>("QKenterpriseRecruitmnetModel", 'U',
                                                      "doFinished"),
        modelCase<core::QKintroduceCompanyModel>("QKintroduceCompanyModel", 'U', "doFinished"),
        modelCase<core::QKjobDetailModel>("QKjobDetailModel", 'U', "doFinished"),
        modelCase<core::QKnewSituationModel>("QKnewSituationModel", 'U', "doFinished", "errormsg",
                                             "url"),
        modelCase<core::XUMenuListModel>("XUMenuListModel", 'N', "ListModeldoFinished"),
        modelCase<core::QKnewsListModel>("QKnewsListModel", 'U', "doFinished"),
        modelCase<core::QKnewsTopModel>("QKnewsTopModel", 'U', "newsTopdoFinished"),
        modelCase<core::QKquestionaireSurveyModel>("QKquestionaireSurveyModel", 'U', "doFinished"),
        modelCase<core::QKsearchJobModel>("QKsearchJobModel", 'U', "doFinished"),
        modelCase<core::QKsecondAlbumModel>("QKsecondAlbumModel", 'U', "secondAlbumdoFinished"),
        modelCase<core::QKtalentServiceModel>("QKtalentServiceModel", 'U', "doFinished"),
        modelCase<core::QKwardenMailBoxModel>("QKwardenMailBoxModel", 'U', "doFinished", "message"),
        modelCase<core::QKpostMessageModel>("QKpostMessageModel", 'U', "doFinished"),
        modelCase<core::QKsearchNewsModel>("QKsearchNewsModel", 'U', "doFinished"),
        modelCase<core::QKdetailsOfMessageModel>("QKdetailsOfMessageModel", 'U', "doFinished"),
        modelCase<core::QKdetailsCommentseModel>("QKdetailsCommentseModel", 'D', "doFinished"),
        modelCase<core::QKreplyQuickModel>("QKreplyQuickModel", 'D', "doFinished"),
        modelCase<core::QKreplyModel>("QKreplyModel", 'D', "doFinished"),
        modelCase<core::QKtransmitPictureModel>("QKtransmitPictureModel", 'D', "doFinished"),
    };
}

// Holds both message keys and both data keys with different values, so a model that reads the
// wrong key is caught. The error is the text "0", not a number, to show that the code is passed on
// unconverted.
constexpr const char* kAnswer =
    R"({"error":"0","errormsg":"查询成功","message":"提交成功","url":"http://h/survey.html",)"
    R"("datas":[{"id":"7","title":"标题"}]})";

}  // namespace

class FeatureDataModelTest : public CoreTest {
  protected:
    // Answers every district path with `body`, echoing the query's "n" in the "code" header.
    void routeAnswer(std::string body, std::string type = "application/json") {
        // Captures by copy, since body and type are gone by the time a request arrives. Tests that
        // call routeAnswer again rely on the newest answer taking over.
        server().routePrefix("POST", "/qeltAPI/",
                             [=](const devserver::Request& request, devserver::Response& r) {
                                 r.setContent(body, type);
                                 r.setHeader("code", request.queryValue("n"));
                             });
    }
    // The result already carries a query, so a test can append a further parameter directly, as in
    // "&n=first".
    std::string endpointUrl(const char* endpoint = "newscenter.ashx") const {
        return core::districtQueryUrl(endpoint, "newscenter")
            .addQuery("topTiltle", "区内要闻")
            .text();
    }
    // Returns as soon as the count is reached, or false at the time-out. It cannot notice a
    // surplus call; tests that expect exactly one run the loop a little longer with settle and
    // compare the size afterwards.
    bool waitForCalls(const Screen& screen, std::size_t count) {
        return waitUntil([&] { return screen.calls.size() >= count; });
    }
};

TEST_F(FeatureDataModelTest, EveryModelSendsItsFormAndPicksItsThreeValues) {
    routeAnswer(kAnswer);
    std::vector<ModelCase> cases = allModels();
    // Keeps a row from being dropped from the table unnoticed.
    ASSERT_EQ(cases.size(), 30u);
    std::string url = endpointUrl();
    // The part after the question mark, which is the form in which the log gives rawQuery.
    std::string query = url.substr(url.find('?') + 1);
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.model);
        // Leaves only this model's request in the log, so last() cannot answer with the one from
        // the row before.
        requestLog().clear();
        auto screen = std::make_shared<Screen>();
        c.request(url, screen);
        ASSERT_TRUE(waitForCalls(*screen, 1));
        settle(0.05);
        ASSERT_EQ(screen->calls.size(), 1u);
        // Taken after settle, because a further call could move the vector's storage under the
        // reference.
        const Screen::Call& call = screen->calls[0];
        EXPECT_EQ(call.callback, c.callback);
        if (c.form == 'N') {
            // Nothing can be sent without a URL; the receiver hears so with empty values.
            EXPECT_EQ(requestLog().size(), 0u);
            EXPECT_TRUE(call.code.isNil());
            EXPECT_TRUE(call.data.isNil());
            continue;
        }
        auto sent = requestLog().last();
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->path, "/qeltAPI/SelectMessage/newscenter.ashx");
        // Form 'D' appends its entries to the query the URL already has; form 'U' must send that
        // query untouched.
        EXPECT_EQ(sent->rawQuery, c.form == 'D' ? query + "&a=1&b=x%20y" : query);
        // With no parameters given the body is still an empty JSON object, not an empty text.
        EXPECT_EQ(sent->body, "{}");
        // Expected values are read from the same constant the server sent, so they follow any
        // change to kAnswer.
        Value answer = platform::parseJson(kAnswer).value;
        EXPECT_EQ(call.code, Value("0"));  // as it came: a text, not converted
        EXPECT_EQ(call.message, answer[c.messageKey]);
        EXPECT_EQ(call.data, answer[c.dataKey]);
    }
    // Checked once for all rows: an error given as the text "0" counts as success, and the request
    // without a URL raises no alert either.
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
}

TEST_F(FeatureDataModelTest, ServerErrorAlertsFirstThenTheScreenHearsTheError) {
    routeAnswer(R"({"error":1,"errormsg":"没有数据","datas":[]})");
    auto screen = std::make_shared<Screen>();
    core::QKnewsListModel::instance()->requestForData(0, {}, {}, endpointUrl(), screen);
    ASSERT_TRUE(waitForCalls(*screen, 1));
    const Screen::Call& call = screen->calls[0];
    // The alert was already up when the callback ran, so the order is alert first, then screen.
    EXPECT_EQ(call.alertsBefore, 1u);
    EXPECT_EQ(platform::AlertView::shownAlerts()[0].message, "没有数据");
    EXPECT_EQ(call.code, Value(1));
    EXPECT_EQ(call.message, Value("没有数据"));
    // An error answer still passes on its data: an empty list here, not the nil that marks a
    // failed request.
    EXPECT_EQ(call.data, Value(platform::List{}));
}

TEST_F(FeatureDataModelTest, AnswerThatIsNotJsonAndTransportFailureBothGiveEmptyValues) {
    routeAnswer("<html>502</html>", "text/html");
    // A port that refuses connections makes the transfer itself fail, while the other request gets
    // an answer that cannot be parsed.
    std::string refused = "http://127.0.0.1:" + std::to_string(devserver::Server::refusedPort()) +
                          "/qeltAPI/SelectMessage/newstop.ashx?method=newstop&x=480";
    // One screen for each request, since the two failures may arrive in either order.
    auto notJson = std::make_shared<Screen>();
    auto unreachable = std::make_shared<Screen>();
    core::QKnewsTopModel::instance()->requestForData(0, {}, {}, endpointUrl(), notJson);
    core::QKnewsTopModel::instance()->requestForData(0, {}, {}, refused, unreachable);
    ASSERT_TRUE(waitForCalls(*notJson, 1));
    ASSERT_TRUE(waitForCalls(*unreachable, 1));
    settle(0.1);
    for (const auto* screen : {notJson.get(), unreachable.get()}) {
        ASSERT_EQ(screen->calls.size(), 1u);
        EXPECT_EQ(screen->calls[0].callback, "newsTopdoFinished");
        EXPECT_TRUE(screen->calls[0].code.isNil());
        EXPECT_TRUE(screen->calls[0].message.isNil());
        EXPECT_TRUE(screen->calls[0].data.isNil());
    }
    // Neither failure raises an alert here, unlike an error reported by the server itself.
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
}

TEST_F(FeatureDataModelTest, AnAnswerAlwaysHasACodeSoItIsNeverTakenForAFailure) {
    // Screens tell an answer from a failure by the code alone, through broughtAnswer. An object
    // without "error" therefore gets the code 0 and not nil, while an array has no fields to read
    // and counts as a failure.
    struct Case {
        const char* body;
        Value code;
    };
    const Case cases[] = {
        {R"({"errormsg":"","datas":[]})", Value(0)},  // no "error": counts as 0
        {R"({"error":"3","datas":[]})", Value("3")},  // as it came
        {R"([1,2])", Value()},                        // JSON, but no answer to read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        routeAnswer(c.body);
        // A new screen for each case, so that calls[0] belongs to the body just routed.
        auto screen = std::make_shared<Screen>();
        core::QKnewsListModel::instance()->requestForData(0, {}, {}, endpointUrl(), screen);
        ASSERT_TRUE(waitForCalls(*screen, 1));
        EXPECT_EQ(screen->calls[0].code, c.code);
        EXPECT_EQ(core::broughtAnswer(screen->calls[0].code), !c.code.isNil());
    }
}

TEST_F(FeatureDataModelTest, EachAnswerReachesTheScreenThatAsked) {
    server().routePrefix(
        "POST", "/qeltAPI/", [](const devserver::Request& request, devserver::Response& r) {
            // Puts the query's n into the message, so each answer shows which request it belongs
            // to. The JSON is joined as plain text, so n must not contain quotes or backslashes.
            r.setJson(R"({"error":0,"errormsg":")" + request.queryValue("n") + R"(","datas":[]})");
        });
    // The delay keeps the first request open while the second is sent. A model that remembered
    // only its latest receiver would then give both answers to the second screen.
    switches().set("/qeltAPI/SelectMessage/newscenter.ashx", {.delaySeconds = 0.3});
    auto first = std::make_shared<Screen>();
    auto second = std::make_shared<Screen>();
    auto model = core::QKnewsListModel::instance();
    model->requestForData(0, {}, {}, endpointUrl() + "&n=first", first);
    model->requestForData(0, {}, {}, endpointUrl() + "&n=second", second);
    ASSERT_TRUE(waitForCalls(*first, 1));
    ASSERT_TRUE(waitForCalls(*second, 1));
    settle(0.1);
    ASSERT_EQ(first->calls.size(), 1u);
    ASSERT_EQ(second->calls.size(), 1u);
    EXPECT_EQ(first->calls[0].message, Value("first"));
    EXPECT_EQ(second->calls[0].message, Value("second"));
}

TEST_F(FeatureDataModelTest, ScreenThatHasGoneIsNotCalled) {
    routeAnswer(kAnswer);
    switches().set("/qeltAPI/SelectMessage/newscenter.ashx", {.delaySeconds = 0.3});
    auto screen = std::make_shared<Screen>();
    // Expires only if the model holds no owning pointer to the screen during the request.
    std::weak_ptr<Screen> watch = screen;
    core::QKnewsListModel::instance()->requestForData(0, {}, {}, endpointUrl(), screen);
    screen.reset();  // the screen is closed before the answer arrives
    EXPECT_TRUE(watch.expired());
    // Twice the server's delay of 0.3 seconds, so an answer that was still coming would have
    // arrived by now.
    settle(0.6);  // the time its answer would have taken: nothing arrives
    // A second screen shows that the model still works after a receiver has vanished.
    auto again = std::make_shared<Screen>();
    core::QKnewsListModel::instance()->requestForData(0, {}, {}, endpointUrl(), again);
    ASSERT_TRUE(waitForCalls(*again, 1));
    settle(0.1);
    EXPECT_EQ(again->calls.size(), 1u);
}

TEST_F(FeatureDataModelTest, DictionaryEntriesAreAppendedInOrderAndEscapedOnce) {
    routeAnswer(kAnswer);
    // Set up before the request, so that the logged URL is recorded.
    testing_support::ConsoleRecorder console;
    auto screen = std::make_shared<Screen>();
    std::string url = core::districtQueryUrl("Login.ashx", "login").text();
    // Each value tests something: a space and non-ASCII letters, the separators & and =, and a
    // number. The order is not alphabetical, so sorted keys would show. Escaped once, p&w=1
    // becomes p%26w%3D1; a second pass would turn each % into %25.
    Dictionary contents{{"username", "张 三"}, {"userpassword", "p&w=1"}, {"deviceid", 42}};
    core::QKloginModel::instance()->requestForData(0, {}, {}, url, contents, screen);
    ASSERT_TRUE(waitForCalls(*screen, 1));
    auto sent = requestLog().last();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->rawQuery,
              "sig=1234567890&app_key=0987654321&method=login"
              "&username=%E5%BC%A0%20%E4%B8%89&userpassword=p%26w%3D1&deviceid=42");
    EXPECT_EQ(sent->queryValue("userpassword"), "p&w=1");
    // An unescaped & would have cut the password short and made a parameter w of the rest.
    EXPECT_FALSE(sent->hasQuery("w"));
    EXPECT_FALSE(console.contains("p%26w"));
    // The console shows the request with the password masked and the other values readable.
    EXPECT_TRUE(console.contains("method=login&username=%E5%BC%A0%20%E4%B8%89&userpassword=***"));
}

TEST_F(FeatureDataModelTest, MailboxSendsItsParametersInTheBody) {
    routeAnswer(kAnswer);
    auto screen = std::make_shared<Screen>();
    Dictionary mail{{"type", "1"}, {"username", "李四"}, {"telephone", "123"}, {"content", "你好"}};
    // The dictionary goes in as the third argument and is sent in the body under "parameters", not
    // in the query.
    core::QKwardenMailBoxModel::instance()->requestForData(
        0, {}, Value(mail),
        core::districtSubmissionUrl("submitmailbox.ashx", "submitmailbox").text(), screen);
    ASSERT_TRUE(waitForCalls(*screen, 1));
    auto sent = requestLog().last();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->path, "/qeltAPI/Add/submitmailbox.ashx");
    EXPECT_EQ(
        sent->body,
        R"({"parameters":{"type":"1","username":"李四","telephone":"123","content":"你好"}})");
    // The text of "message"; the answer's "errormsg" says something else.
    EXPECT_EQ(screen->calls[0].message, Value("提交成功"));
}

TEST_F(FeatureDataModelTest, TalentServiceKeepsOnlyTheLatestAnswersRows) {
    std::string answers[] = {
        R"({"error":0,"errormsg":"","datas":[{"id":"1","postName":"会计"},{"id":"2","postName":"出纳"}]})",
        R"({"error":0,"errormsg":"","datas":[{"id":"3","postName":"O'Neil's 工程师","companyName":"高新"}]})"};
    auto model = core::QKtalentServiceModel::instance();
    std::string url = core::districtQueryUrl("recruit.ashx", "recruit").text();
    auto screen = std::make_shared<Screen>();
    for (const std::string& answer : answers) {
        routeAnswer(answer);
        model->requestForData(0, {}, {}, url, screen);
        // The count is read before the loop runs, so this waits for the next call: 1 in the first
        // round, 2 in the second.
        ASSERT_TRUE(waitForCalls(*screen, screen->calls.size() + 1));
    }
    ASSERT_EQ(screen->calls.size(), 2u);
    EXPECT_EQ(screen->calls[1].data.at(0)["id"].text(), "3");

    auto rows = model->db()->querryTable("select * from tb_talentService");
    ASSERT_TRUE(rows.has_value());
    // The first answer had two rows and the second one; a single row means the old rows were
    // replaced, not added to.
    ASSERT_EQ(rows->size(), 1u);
    const Value& row = (*rows)[0];
    EXPECT_EQ(row["id"].text(), "3");
    // The apostrophes must survive the way into SQL, where a bare one would end the text literal.
    EXPECT_EQ(row["postName"].text(), "O'Neil's 工程师");
    EXPECT_EQ(row["companyName"].text(), "高新");
    // A column the answer had no value for is absent from the row, not present as an empty text.
    EXPECT_FALSE(row.dictionary().contains("xueli"));
}

TEST_F(FeatureDataModelTest, TalentServiceAnswerIntoAFileThatIsNotADatabase) {
    const std::string garbage = "not a database at all, but the user's own file";
    // Has to be in place before the request, so that the model finds this file where it expects
    // its database.
    ASSERT_TRUE(platform::writeFileAtomically(documentsPath("PUVLib.sqlite"), garbage).ok());
    routeAnswer(R"({"error":0,"errormsg":"","datas":[{"id":"1"}]})");
    testing_support::ConsoleRecorder console;
    auto screen = std::make_shared<Screen>();
    core::QKtalentServiceModel::instance()->requestForData(
        0, {}, {}, core::districtQueryUrl("recruit.ashx", "recruit").text(), screen);
    // Waits for the alert, not the callback, because the alert is what this failure is expected to
    // raise.
    ASSERT_TRUE(waitUntil([] { return !platform::AlertView::shownAlerts().empty(); }));
    settle(0.1);
    EXPECT_EQ(platform::AlertView::shownAlerts()[0].message, "sortTable表创建失败");
    EXPECT_TRUE(console.contains("创建数据表失败:file is not a database"));
    // The screen is told with empty values, as after a transport failure.
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_TRUE(screen->calls[0].code.isNil());
    EXPECT_TRUE(screen->calls[0].data.isNil());
    // The failure must leave the file as it was; recreating the database over it would destroy the
    // user's data.
    EXPECT_EQ(platform::readFile(documentsPath("PUVLib.sqlite")).valueOr(""), garbage);
}

TEST_F(FeatureDataModelTest, MenuListKeepsContentRowsOnlyForAnswerCodeZero) {
    auto model = core::XUMenuListModel::instance();
    auto screen = std::make_shared<Screen>();
    Value first = platform::parseJson(
                      R"({"data":{"contentList":[{"id":"1","title":"菜单","anthor":"编辑部"}]}})")
                      .value;
    testing_support::ConsoleRecorder console;
    // Called directly, because this model has no URL with which to send a request. The callback
    // comes before the method returns, so the loop need not run. The screen gets the code as a
    // number and the whole answer as data, not just the content list.
    model->netResponsSuccess(0, first, screen);
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].code, Value(0));
    EXPECT_TRUE(screen->calls[0].message.isNil());
    EXPECT_EQ(screen->calls[0].data, first);
    EXPECT_TRUE(console.contains("id = 1;"));  // the kept rows, as "%@"

    Value second = platform::parseJson(R"({"data":{"contentList":[{"id":"2"}]}})").value;
    // With code 1 the screen is still told, but the row with id 2 must not reach the table.
    model->netResponsSuccess(1, second, screen);
    ASSERT_EQ(screen->calls.size(), 2u);
    EXPECT_EQ(screen->calls[1].code, Value(1));
    EXPECT_TRUE(screen->calls[1].code.isInteger());
    auto rows = model->db()->querryTable("select * from tb_edit");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["id"].text(), "1");  // code 1 cached nothing
    EXPECT_EQ((*rows)[0]["anthor"].text(), "编辑部");
}

TEST_F(FeatureDataModelTest, RequestFromAnotherThreadReachesTheScreen) {
    routeAnswer(kAnswer);
    auto screen = std::make_shared<Screen>();
    std::string url = core::districtQueryUrl("InfoList.ashx", "infolist")
                          .addQuery("name", "政务微博")
                          .addQuery("pageNum", 10)
                          .addQuery("PageStart", 1)
                          .text();
    // The lambda captures by reference, so the thread must be joined before url or screen goes
    // away.
    std::thread worker([&] {
        core::QKnetSpearkerListModel::instance()->requestForData(0, {}, {}, url, Dictionary{},
                                                                 screen);
    });
    worker.join();
    ASSERT_TRUE(waitForCalls(*screen, 1));
    auto sent = requestLog().last();
    ASSERT_TRUE(sent.has_value());
    // The non-ASCII name comes back whole after being escaped, sent from the worker's request and
    // decoded.
    EXPECT_EQ(sent->queryValue("name"), "政务微博");
    EXPECT_EQ(screen->calls[0].data.at(0)["id"].text(), "7");
}

TEST_F(FeatureDataModelTest, ScreenThatGoesCancelsItsRequests) {
    auto model = core::QKtalentServiceModel::instance();
    std::string url = core::districtQueryUrl("recruit.ashx", "recruit").text();
    routeAnswer(R"({"error":0,"errormsg":"","datas":[{"id":"1"}]})");
    auto kept = std::make_shared<Screen>();
    // Caches the row with id 1, against which the end of the test shows that the later answer
    // changed nothing.
    model->requestForData(0, {}, {}, url, kept);
    ASSERT_TRUE(waitForCalls(*kept, 1));

    // A later answer for a screen that has gone: an error (which would alert) with new rows.
    routeAnswer(R"({"error":1,"errormsg":"系统繁忙","datas":[{"id":"2"}]})");
    switches().set("/qeltAPI/SelectMessage/recruit.ashx", {.delaySeconds = 0.4});
    auto gone = std::make_shared<Screen>();
    model->requestForData(0, {}, {}, url, gone);
    // Two logged requests, one for each screen, mean the second has reached the server. What is
    // cancelled below is thus a running transfer, not one still waiting to be sent.
    ASSERT_TRUE(requestLog().waitForSize(2, std::chrono::seconds(5)));
    EXPECT_EQ(platform::HttpClient::shared().runningRequestCount(), 1u);
    gone.reset();
    // The loop does not run between the reset and this check, so the cancelling happens as the
    // screen is destroyed.
    EXPECT_EQ(platform::HttpClient::shared().runningRequestCount(), 0u);
    // Longer than the delay of 0.4 seconds, so a late answer would have had time to alert or to
    // replace the row.
    settle(0.7);
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
    auto rows = model->db()->querryTable("select * from tb_talentService");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["id"].text(), "1");
    EXPECT_EQ(kept->calls.size(), 1u);
}

TEST_F(FeatureDataModelTest, RequestForAScreenGoneBeforeItWasSentIsNotSent) {
    routeAnswer(kAnswer);
    auto screen = std::make_shared<Screen>();
    std::string url = core::districtQueryUrl("InfoList.ashx", "infolist").text();
    std::thread worker([&] {
        core::QKnetSpearkerListModel::instance()->requestForData(0, {}, {}, url, Dictionary{},
                                                                 screen);
    });
    // Joining does not turn the main loop, so the request handed over by the worker is still
    // waiting when the screen goes.
    worker.join();
    screen.reset();  // before the main loop sends it
    settle(0.3);
    // The server sees nothing at all, whereas in the test above the request had arrived and was
    // cut off.
    EXPECT_EQ(requestLog().size(), 0u);
}
