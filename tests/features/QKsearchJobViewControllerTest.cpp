// The job search form and its result list against the sample site: the radio pair, the 1-30
// unit keyword, the request and the defaults it leaves, the search by type alone after an
// answer without hits (and not after a failure), a superseded submission, and the result
// list's paging from the defaults.

#include "features/talent/QKsearchJobViewController.h"

#include "features/talent/QKJobDetailViewController.h"
#include "features/talent/QKsearchResultViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/widgets/ListHeaderView.h"
#include "tests/features/TalentScreenFixture.h"

namespace {

using namespace platform;
using features::QKJobDetailViewController;
using features::QKsearchJobViewController;
using features::QKsearchResultViewController;

constexpr const char* kSearchPath = "/qeltAPI/SelectMessage/searchpost.ashx";

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

class JobSearchTest : public featuretest::TalentScreenTest {
  protected:
    void open() {
        form = std::make_shared<QKsearchJobViewController>();
        showRoot(form);
        settle();
    }
    // Types `keyword` and taps the search button.
    void submit(const std::string& keyword) {
        // Sets the text directly but taps the button where it is on screen, so the button must not
        // be covered. It returns without waiting, which lets a test send a second search before
        // the first is answered.
        form->fdVw_phonenum()->setText(keyword);
        tapAt(centreOf(*form->searchButton()));
    }
    std::vector<devserver::Request> searches() { return requestsTo("searchpost.ashx"); }
    // Null unless the result list is the top controller. The tests use this as the sign that an
    // answer has opened the list; a job detail pushed on top makes it null again.
    std::shared_ptr<QKsearchResultViewController> results() {
        return std::dynamic_pointer_cast<QKsearchResultViewController>(nav->topViewController());
    }
    // The texts of the alerts shown so far.
    std::vector<std::string> alerts() {
        std::vector<std::string> messages;
        for (const auto& alert : AlertView::shownAlerts())
            messages.push_back(alert.message);
        return messages;
    }
    static std::string defaultText(const char* key) {
        return UserDefaults::standardUserDefaults()->stringForKey(key).value_or("<none>");
    }

    std::shared_ptr<QKsearchJobViewController> form;
};

TEST_F(JobSearchTest, TheTypeButtonsAreARadioPair) {
    open();
    auto position = form->positionButton();
    auto company = form->companyButton();
    EXPECT_EQ(form->titleLabel()->text(), "职位搜索");
    EXPECT_TRUE(form->loaded());
    EXPECT_EQ(position->tag(), 4000);
    EXPECT_EQ(company->tag(), 4001);
    EXPECT_EQ(form->fdVw_phonenum()->placeholder(), "输入关键字");
    struct Step {
        std::shared_ptr<Button> tapped;
        int type;
    };
    // The first step taps nothing and checks the starting choice. Each button is then tapped
    // twice, giving 0, 1, 1, 0, 0: a second tap on the chosen button must leave it chosen, where a
    // toggle would switch it off.
    const Step steps[] = {{nullptr, 0}, {company, 1}, {company, 1}, {position, 0}, {position, 0}};
    for (const auto& step : steps) {
        if (step.tapped)
            tapAt(centreOf(*step.tapped));
        EXPECT_EQ(form->postionOrCompany(), step.type);
        auto chosen = step.type ? company : position;
        auto other = step.type ? position : company;
        EXPECT_TRUE(chosen->isSelected());
        EXPECT_FALSE(other->isSelected());
        EXPECT_EQ(form->formerClickedBtnTag(), chosen->tag());
        EXPECT_EQ(chosen->currentImage(), Image::imageNamed("question_checkbox_click.png"));
        EXPECT_EQ(other->currentImage(), Image::imageNamed("question_checkbox.png"));
    }
}

TEST_F(JobSearchTest, AKeywordOfOneToThirtyUnitsIsSent) {
    struct Case {
        std::string keyword;
        bool sent;
    };
    // Every search finds one vacancy here.
    server->route("POST", kSearchPath, [](const devserver::Request&, devserver::Response& r) {
        r.setJson(R"({"error":0,"errormsg":"","datas":[{"id":"j1","postName":"会计"}]})");
    });
    // Both sides of the limit are tried. Thirty of the Chinese characters take 90 bytes in UTF-8
    // and still pass, so bytes are not what is counted. Fifteen emoji make 15 x 2 = 30 units and
    // pass, and one more letter makes 31 and is refused.
    const Case cases[] = {
        {"", false},
        {"工", true},
        {repeated("工", 30), true},
        {repeated("工", 31), false},
        // A character above U+FFFF counts two units.
        {repeated("\xF0\x9F\x98\x80", 15), true},
        {repeated("\xF0\x9F\x98\x80", 15) + "a", false},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Requests and alerts are counted for each case, so what the previous case left has to go
        // first.
        log().clear();
        AlertView::resetAlerts();
        // The button's action itself: an alert of the case before may cover the button.
        form->fdVw_phonenum()->setText(c.keyword);
        form->touchToSubmitInfor();
        if (c.sent) {
            // Its answer opens the result list.
            EXPECT_TRUE(waitUntil([&] { return results() != nullptr; }));
        }
        // Settling in the refused cases too gives a request sent by mistake time to reach the log
        // before it is counted.
        settle();
        EXPECT_EQ(searches().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(alerts(), c.sent ? std::vector<std::string>{}
                                   : std::vector<std::string>{"请输入1-30个关键字"});
        if (c.sent) {
            EXPECT_EQ(searches()[0].queryValue("key"), c.keyword);
            // The keyword is also left in the user defaults, from which the result list takes it
            // for its further pages.
            EXPECT_EQ(defaultText("keyWord"), c.keyword);
        }
        // Back to the form for the next case.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(JobSearchTest, HitsOpenTheResultListWhichPagesFromTheDefaults) {
    open();
    tapAt(centreOf(*form->companyButton()));
    submit("科技");
    ASSERT_TRUE(waitUntil([&] { return results() != nullptr; }));
    settle();
    auto first = searches();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].method, "POST");
    EXPECT_EQ(first[0].queryValue("method"), "searchpost");
    EXPECT_EQ(first[0].queryValue("type"), "公司");
    EXPECT_EQ(first[0].queryValue("key"), "科技");
    EXPECT_EQ(defaultText("styleOfsearch"), "公司");
    EXPECT_EQ(defaultText("keyWord"), "科技");
    auto list = results();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->titleLabel()->text(), "企业招聘");
    // These ten rows came with the form's own answer: a single search had been sent by then, so
    // the list did not ask for its first page again.
    EXPECT_EQ(list->arr_content().size(), 10u);
    // Sized by the view's height as it was loaded (the application frame).
    EXPECT_EQ(list->tableView()->frame(),
              Rect(0, 5, 320, Screen::main().applicationFrame().height() - 50));
    EXPECT_EQ(list->headerTexts().loading, "Loading...");
    EXPECT_EQ(list->headerTexts().release, "Release to refresh...");
    EXPECT_EQ(list->headerTexts().pull, "Pull down to refresh...");

    // The next pages come for the defaults, whatever the form shows now.
    form->fdVw_phonenum()->setText("other");
    // The list is taken off the stack but kept alive by the local pointer, so the same object with
    // its ten rows can be shown again below.
    nav->popViewControllerAnimated(false);
    settle();
    // The defaults are changed behind the list's back. The requests below carry the new values,
    // which shows that the list reads them when it pages and does not keep those of the search
    // that opened it.
    UserDefaults::standardUserDefaults()->setString("职位", "styleOfsearch");
    UserDefaults::standardUserDefaults()->setString("工程师", "keyWord");
    showRoot(list);
    settle();
    list->tableView()->layoutIfNeeded();
    std::vector<std::size_t> rows;
    for (int i = 0; i < 4; ++i) {
        loadOnePage(*list);
        rows.push_back(list->arr_content().size());
    }
    auto all = searches();
    // The form's search plus four pages. The loop below starts at 1 to leave out the form's
    // request, which is the first.
    ASSERT_EQ(all.size(), 5u);
    std::vector<std::string> starts;
    for (std::size_t i = 1; i < all.size(); ++i) {
        starts.push_back(all[i].queryValue("PageStart"));
        EXPECT_EQ(all[i].queryValue("type"), "职位");
        EXPECT_EQ(all[i].queryValue("key"), "工程师");
    }
    // The start is ten times selectNum, which begins at 1. A page with rows moves it on, even the
    // short one that brings a single row, so it goes 10, 20, 30. The empty page at 30 does not, so
    // the fourth load asks for 30 again and selectNum stays 3.
    EXPECT_EQ(starts, (std::vector<std::string>{"10", "20", "30", "30"}));
    // 21 vacancies hold "工程师": the pages from 10 on bring 10, 1 and nothing.
    EXPECT_EQ(rows, (std::vector<std::size_t>{20, 21, 21, 21}));
    EXPECT_EQ(list->selectNum(), 3);

    // A row opens its job detail.
    const Value row = list->arr_content()[0];
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 0});
    settle();
    auto detail = std::dynamic_pointer_cast<QKJobDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->contentId(), row["id"].text());
}

TEST_F(JobSearchTest, NoHitsSearchOnceByTypeAndTheKeywordArrivesIntact) {
    open();
    // The ampersand, equals sign, space, question mark and hash all have a meaning in a query
    // string, so the keyword arrives whole only if it is escaped. At 11 units it is well within
    // the limit of 30.
    const std::string keyword = "R&D=1 工程师?#";
    submit(keyword);
    ASSERT_TRUE(waitUntil([&] { return results() != nullptr; }));
    settle();
    auto sent = searches();
    // The first request carries the keyword. Having found nothing, the form sends a second with
    // the type alone, and that answer opens the list.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].queryValue("key"), keyword);
    EXPECT_EQ(sent[1].queryValue("type"), "职位");
    EXPECT_FALSE(sent[1].hasQuery("key"));
    EXPECT_EQ(alerts(), std::vector<std::string>{"未找到指定技术岗位，返回该类型所有岗位"});
    EXPECT_FALSE(form->goIf());
    // All vacancies of the type, while the paging still asks for the keyword.
    AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    settle();
    auto list = results();
    EXPECT_EQ(list->arr_content().size(), 10u);
    list->tableView()->layoutIfNeeded();
    loadOnePage(*list);
    ASSERT_EQ(searches().size(), 3u);
    // The fallback does not touch the stored keyword. The next page is therefore asked for with it
    // and finds nothing, so the ten rows stay and selectNum remains 1.
    EXPECT_EQ(searches()[2].queryValue("key"), keyword);
    EXPECT_EQ(searches()[2].queryValue("PageStart"), "10");
    EXPECT_EQ(list->arr_content().size(), 10u);
    EXPECT_EQ(list->selectNum(), 1);
}

TEST_F(JobSearchTest, OnlyARealAnswerWithoutHitsFallsBack) {
    struct Case {
        const char* name;
        bool fails;  // the connection closes without an answer
        std::size_t requests;
        std::size_t alerts;
    };
    // A closed connection says nothing about hits, so it gives one request and no alert. A real
    // empty answer leads to the search by type, which is empty here too, and the form stops there
    // with two requests and one alert. The failure goes first because the route set for the second
    // case is not taken out again in the loop.
    for (const auto& c : {Case{"failure", true, 1, 0}, Case{"no hits, twice", false, 2, 1}}) {
        SCOPED_TRACE(c.name);
        log().clear();
        AlertView::resetAlerts();
        // Without this the early close set for the first case would also hit the second, which
        // needs a real answer.
        server->switches().clear();
        if (c.fails) {
            server->switches().set(kSearchPath, {.closeEarly = true});
        } else {
            server->route("POST", kSearchPath,
                          [](const devserver::Request&, devserver::Response& r) {
                              r.setJson(R"({"error":0,"errormsg":"","datas":[]})");
                          });
        }
        open();
        submit("工程师");
        ASSERT_TRUE(waitUntil([&] { return searches().size() == c.requests; }));
        // The wait above ends as soon as the expected number is reached. The extra half second
        // lets a surplus request show up before the count is checked again.
        settle(0.5);
        EXPECT_EQ(searches().size(), c.requests);
        EXPECT_EQ(AlertView::shownAlerts().size(), c.alerts);
        EXPECT_EQ(nav->topViewController(), form);
    }
}

TEST_F(JobSearchTest, TwoFastSubmissionsOpenOneResultList) {
    // The first answer comes late, after the second.
    server->switches().set(kSearchPath, {.delaySeconds = 0.4, .times = 1});
    open();
    submit("工程师");
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 1; }));
    submit("专员");
    ASSERT_TRUE(waitUntil([&] { return results() != nullptr; }));
    // Lets 0.8 seconds pass, longer than the delay, so that the overtaken answer has arrived
    // before anything is checked.
    waitUntil([] { return false; }, 0.8);
    settle();
    // The form and one result list. If the late answer were still taken, it would push a second
    // list.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    auto list = results();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->arr_content().empty());
    // The rows must belong to the second keyword, so the late answer has not replaced the newer
    // one's content either.
    for (const auto& row : list->arr_content())
        EXPECT_NE(row["postName"].text().find("专员"), std::string::npos);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(JobSearchTest, AFormThatGoesHearsNothing) {
    server->switches().set(kSearchPath, {.delaySeconds = 0.3});
    open();
    submit("工程师");
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 1; }));
    std::weak_ptr<QKsearchJobViewController> weak = form;
    // Another root releases the form from navigation, and the reset below drops the fixture's
    // reference. The weak pointer then expires only if the pending request does not hold the form.
    showRoot(std::make_shared<ViewController>());
    form.reset();
    settle();
    EXPECT_TRUE(weak.expired());
    // Half a second outlasts the 0.3 second delay, so the answer comes when the form no longer
    // exists. It must neither fail nor raise an alert.
    waitUntil([] { return false; }, 0.5);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(JobSearchTest, ReturnHidesTheKeyboardAndSendsNothing) {
    open();
    auto field = form->fdVw_phonenum();
    field->setText("工程师");
    // Focus is asserted first; otherwise the check that Return takes it away would pass on a field
    // that had never had it.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(form->textFieldShouldReturn(*field));
    EXPECT_FALSE(field->isFirstResponder());
    // Gives a search started by the Return key time to reach the server before the log is checked
    // for being empty.
    settle();
    EXPECT_TRUE(searches().empty());
}

}  // namespace
