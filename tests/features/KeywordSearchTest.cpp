// The keyword search against the sample site: the news centre's search button, the form's
// radio choice, the 1-30 unit boundary, the search address (its key order and values escaped
// once), hits that open the result list or the photo screen in search mode, the no-hit
// alert, a search without an answer, a superseded search, the result list's asynchronous
// paging and the hit page.

#include <algorithm>

#include "core/models/QKsearchNewsModel.h"
#include "core/ui/kit/WaitView.h"
#include "features/impression/albumViewController.h"
#include "features/news/XUSortListViewController.h"
#include "features/search/QKsearchListViewController.h"
#include "features/search/QKsearchNewsResultViewController.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKsearchListViewController;
using features::QKsearchNewsResultViewController;
using features::QKsearchNewsViewController;

// The tests work the form through its own field, radio buttons and search button, and judge a
// search by the server's request log, the alerts shown and the screen on top of the navigation
// controller. `form` must be set, by openForm or by the test, before radio, tapRadio or search is
// used. A search only sends; waitForSearches has to follow before its outcome is looked at. Faults
// and delays are planted at this path, the same endpoint whose requests are counted.
constexpr const char* kSearchPath = "/qeltAPI/SelectMessage/searchnews.ashx";

// Repeats whole units, not bytes: 30 times 高 is 90 bytes of UTF-8 but 30 UTF-16 units. Zero times
// gives an empty string.
std::string repeated(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

class KeywordSearchTest : public featuretest::FeatureScreenTest {
  protected:
    void openForm() {
        form = std::make_shared<QKsearchNewsViewController>();
        showRoot(form);
        settle();
    }
    // Tag 4000 is the button for news and 4001 the one for pictures. The button is looked up in
    // the current form on every call.
    std::shared_ptr<Button> radio(int tag) {
        return std::dynamic_pointer_cast<Button>(form->view()->viewWithTag(tag));
    }
    void tapRadio(int tag) {
        tapAt(centreOf(*radio(tag)));
        settle(0.2);
    }
    // Types `keyword` and taps the search button.
    void search(const std::string& keyword) {
        // Replaces the whole text, so nothing of an earlier keyword is left. The call returns
        // straight after the tap, before any answer.
        form->fdVw_phonenum()->setText(keyword);
        tapAt(centreOf(*form->searchButton()));
    }
    // Counts from the start of the test, so a test with several searches takes the number before
    // each one and waits for one more.
    std::size_t searches() { return requestsTo("searchnews.ashx").size(); }
    // Taps "确定" on the alerts shown (they take every touch while they stand).
    void dismissAlerts() {
        // Alerts may stand on top of each other, so this goes on until none is visible. Dismissed
        // alerts stay in shownAlerts, on which the later counts rely.
        while (auto alert = AlertView::visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0, false);
            settle(0.3);
        }
    }
    // Waits until `count` searches reached the server and their answers are in.
    void waitForSearches(std::size_t count) {
        // `count` is the total since the test began. When the wait fails, ASSERT leaves only this
        // helper and the test itself goes on.
        ASSERT_TRUE(waitUntil([&] { return searches() >= count; }));
        // A request is in the log before its answer is back at the form. The condition is never
        // true, so this is a plain pause that lets the answer arrive; settle then ends the push it
        // may have started.
        waitUntil([] { return false; }, 0.3);
        settle();
        dismissAlerts();
    }
    // Null when another screen is on top, so it also tells whether a search opened the list.
    std::shared_ptr<QKsearchListViewController> resultList() {
        return std::dynamic_pointer_cast<QKsearchListViewController>(nav->topViewController());
    }

    std::shared_ptr<QKsearchNewsViewController> form;
};

TEST_F(KeywordSearchTest, TheNewsCentreSearchButtonOpensTheForm) {
    auto news = std::make_shared<features::XUSortListViewController>();
    showRoot(news);
    // The wait view goes when the first load is over; the button is tapped only then.
    ASSERT_TRUE(waitUntil([&] { return !news->view()->viewWithTag(core::kWaitViewTag); }));
    settle();
    ASSERT_TRUE(news->searchButton());
    tapAt(centreOf(*news->searchButton()));
    settle();
    // Stored in `form` so that the helpers work on the form that the news centre opened.
    form = std::dynamic_pointer_cast<QKsearchNewsViewController>(nav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->titleLabel()->text(), "搜索");
    EXPECT_EQ(form->fdVw_phonenum()->placeholder(), "输入关键字");
    EXPECT_TRUE(radio(4000)->isSelected());
    EXPECT_FALSE(radio(4001)->isSelected());
    EXPECT_EQ(form->postionOrCompany(), 0);
    EXPECT_TRUE(requestsTo("searchnews.ashx").empty());
}

TEST_F(KeywordSearchTest, ExactlyOneRadioButtonIsOnAndItsTypeIsSent) {
    openForm();
    // The four steps tap 4000 while it is on already, change to 4001, tap that again and change
    // back.
    struct Step {
        int tap;
        const char* type;
    };
    // A tap on the button that is on leaves it on.
    for (const auto& step :
         {Step{4000, "新闻"}, Step{4001, "图片"}, Step{4001, "图片"}, Step{4000, "新闻"}}) {
        SCOPED_TRACE(step.tap);
        tapRadio(step.tap);
        EXPECT_TRUE(radio(step.tap)->isSelected());
        EXPECT_FALSE(radio(step.tap == 4000 ? 4001 : 4000)->isSelected());
        EXPECT_EQ(form->formerClickedBtnTag(), step.tap);
        std::size_t before = searches();
        // A keyword without hits leads to an alert and not to a new screen, so the form is still
        // there for the next step once waitForSearches has dismissed it.
        search("无此关键字");
        waitForSearches(before + 1);
        EXPECT_EQ(requestsTo("searchnews.ashx").back().queryValue("type"), step.type);
        EXPECT_EQ(form->str_styleOfsearch(), step.type);
    }
}

// Needs no fixture, as the check is a static function of the keyword alone.
TEST(KeywordLength, OneToThirtyUtf16UnitsBlanksIncluded) {
    struct Case {
        std::string keyword;
        bool sendable;
    };
    // Blanks count like other characters: 29 times 高 with a blank on either side makes 31 units
    // and is refused. The emoji takes a surrogate pair, so 15 of them make exactly 30, and one
    // more letter is too much.
    const Case cases[] = {
        {"", false},
        {"高", true},
        {repeated("高", 30), true},
        {repeated("高", 31), false},
        {repeated(" ", 30), true},
        {" " + repeated("高", 29) + " ", false},
        {repeated("a", 29) + " ", true},
        {repeated("\xF0\x9F\x98\x80", 15), true},  // two units each
        {repeated("\xF0\x9F\x98\x80", 15) + "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QKsearchNewsViewController::isSendableKeyword(c.keyword), c.sendable)
            << c.keyword;
}

TEST_F(KeywordSearchTest, AnEmptyOrLongKeywordAlertsAndSendsNothing) {
    openForm();
    for (const std::string& keyword : {std::string(), repeated("高", 31), repeated("a", 31)}) {
        search(keyword);
        settle(0.3);
        // Without this the alert would take the tap of the next search.
        dismissAlerts();
    }
    // Gives a request sent by mistake the time to arrive before none is counted.
    waitUntil([] { return false; }, 0.2);
    EXPECT_EQ(searches(), 0u);
    ASSERT_EQ(AlertView::shownAlerts().size(), 3u);
    for (const auto& alert : AlertView::shownAlerts())
        EXPECT_EQ(alert.message, "请输入1-30个关键字");
    EXPECT_EQ(nav->topViewController(), form);

    // The longest keyword allowed goes through and arrives uncut.
    search(repeated("高", 30));
    waitForSearches(1);
    EXPECT_EQ(requestsTo("searchnews.ashx")[0].queryValue("key"), repeated("高", 30));
}

TEST_F(KeywordSearchTest, TheAddressKeepsItsKeyOrderAndTheKeywordReachesTheServerExactly) {
    openForm();
    // Unescaped, & and # would cut the keyword short and + could arrive as a blank. The %41 at the
    // end shows a value decoded twice, as it would become A.
    const std::string keyword = "a&b=c#d%e+f 高新区%41";
    search(keyword);
    waitForSearches(1);
    const auto request = requestsTo("searchnews.ashx")[0];
    std::vector<std::string> keys;
    // The query keeps the order of the address, so comparing the list of keys checks their order
    // too.
    for (const auto& [key, value] : request.query)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"sig", "app_key", "x", "method", "type", "key"}));
    EXPECT_EQ(request.queryValue("x"), "480");
    EXPECT_EQ(request.queryValue("method"), "searchnews");
    EXPECT_EQ(request.queryValue("type"), "新闻");
    EXPECT_EQ(request.queryValue("key"), keyword);
    // The model's address without the server's base is what must stand in the request line, so the
    // escaping is compared character by character.
    EXPECT_EQ(request.target,
              core::QKsearchNewsModel::address("新闻", keyword).substr(server->baseUrl().size()));
}

TEST_F(KeywordSearchTest, NewsHitsOpenTheResultListWhichPagesAsynchronously) {
    openForm();
    search("高新区");
    waitForSearches(1);
    auto list = resultList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->titleLabel()->text(), "新闻");
    EXPECT_EQ(list->requestStr(), core::QKsearchNewsModel::address("新闻", "高新区"));
    EXPECT_EQ(list->arr_content().size(), 10u);
    // The first ten hits came with the form's search, so the next page to ask for is 2.
    EXPECT_EQ(list->selectNum(), 2);
    EXPECT_EQ(list->view()->viewWithTag(core::kWaitViewTag), nullptr);

    list->tableView()->layoutIfNeeded();
    auto cell = list->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 69);
    EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);

    // One round of paging: the drag starts it, the virtual clock is moved just past the delay
    // before the request, and then the real answer is waited for.
    auto loadOnePage = [&] {
        ASSERT_TRUE(pullUpUntilLoading(*list));
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_TRUE(waitUntil([&] { return !list->isLoadingMore(); }));
        settle(0.5);
    };
    // A page that fails on its way moves nothing; the same page is asked again.
    server->switches().set(kSearchPath, {.status = 500, .times = 1});
    loadOnePage();
    EXPECT_EQ(list->arr_content().size(), 10u);
    EXPECT_EQ(list->selectNum(), 2);
    // 29 hits: 10, 10, 9, then nothing; the list keeps offering more.
    loadOnePage();
    loadOnePage();
    loadOnePage();
    // Page 2 makes 20 hits and page 3 makes 29. Page 4 is empty, so the number of the next page
    // stays at 4.
    EXPECT_EQ(list->arr_content().size(), 29u);
    EXPECT_EQ(list->selectNum(), 4);
    EXPECT_TRUE(list->canLoadMore());

    auto requests = requestsTo("searchnews.ashx");
    // The form's search, the failed page and three answered ones. The first is a POST and the
    // pages are GETs, so the loop below starts at 1.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].method, "POST");
    std::vector<std::string> starts;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].queryValue("key"), "高新区");
        EXPECT_EQ(requests[i].queryValue("type"), "新闻");
        starts.push_back(requests[i].queryValue("PageStart"));
        // The search's own keys stand before the paging keys.
        EXPECT_NE(requests[i].rawQuery.find("&key="), std::string::npos);
        EXPECT_LT(requests[i].rawQuery.find("&key="), requests[i].rawQuery.find("&pageNum=10"));
    }
    // Page 2 is there twice: once for the failure and once for the repeat.
    EXPECT_EQ(starts, (std::vector<std::string>{"2", "2", "3", "4"}));
}

TEST_F(KeywordSearchTest, AHitOpensItsPageWithDepartmentAndDate) {
    openForm();
    search("高新区");
    waitForSearches(1);
    auto list = resultList();
    ASSERT_TRUE(list);
    // Entry 1 of the content is the hit shown in row 1, which is tapped below.
    auto hit = list->arr_content()[1].dictionary();
    // The cell has to be laid out before it can be asked for and its centre taken.
    list->tableView()->layoutIfNeeded();
    tapAt(centreOf(*list->tableView()->cellForRowAtIndexPath({0, 1})));
    settle();
    auto page =
        std::dynamic_pointer_cast<QKsearchNewsResultViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->barTitleLabel()->text(), "新闻详情");
    EXPECT_EQ(page->titleLabel()->text(), hit["title"].text());
    // Keeps the day and drops the time: a value starting with 2013/06/27 is shown as 2013-06-27.
    std::string date = hit["date"].text().substr(0, 10);
    std::replace(date.begin(), date.end(), '/', '-');
    EXPECT_EQ(page->greyLineLabel()->text(),
              "供销部门: " + hit["dept"].text() + "  发布日期: " + date);
    double header = page->headerView()->frame().height();
    double loaded = Screen::main().applicationFrame().height();
    // The page fills what the header leaves free of the application frame.
    EXPECT_EQ(page->webView()->frame(), Rect(0, header, 320, loaded - header));
    ASSERT_TRUE(waitUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_EQ(page->webView()->request().url, hit["url"].text());

    // Links and redirects of the page load only over http and https.
    struct Case {
        const char* url;
        bool loads;
    };
    for (const auto& c : {Case{"http://127.0.0.1/a.html", true}, Case{"HTTPS://example.org/", true},
                          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"tel:12345", false}, Case{"", false}}) {
        // The decision is asked for directly, so no address is really loaded. The scheme counts in
        // capitals as well, and an empty address is refused.
        WebNavigation navigation;
        navigation.request.url = c.url;
        navigation.navigationType = WebViewNavigationType::LinkClicked;
        EXPECT_EQ(page->webViewShouldStartLoadWithRequest(*page->webView(), navigation), c.loads)
            << c.url;
    }
}

TEST_F(KeywordSearchTest, NoHitsAlertOncePerSearchAndNoAnswerIsNotNoHits) {
    openForm();
    search("无此关键字");
    waitForSearches(1);
    // Still counted although waitForSearches has dismissed it.
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    EXPECT_EQ(AlertView::shownAlerts()[0].message, "未找到指定关键字所关联内容");
    EXPECT_FALSE(form->goIf());
    EXPECT_EQ(nav->topViewController(), form);

    // No answer (the connection closes, a time-out, a body that is not JSON): no alert, no
    // screen; the next search is answered as usual.
    for (const devserver::Switches& fault :
         {devserver::Switches{.closeEarly = true}, devserver::Switches{.notJson = true}}) {
        // Set without `times`, so the fault stays until the clear at the end of the round.
        server->switches().set(kSearchPath, fault);
        std::size_t before = searches();
        search("高新区");
        waitForSearches(before + 1);
        // The one alert is that of the first search; the failed one has added none.
        EXPECT_EQ(AlertView::shownAlerts().size(), 1u);
        EXPECT_EQ(nav->topViewController(), form);
        server->switches().clear();
    }
    search("高新区");
    // The fourth request: one without hits, two with a fault and this one.
    waitForSearches(4);
    EXPECT_TRUE(resultList());
}

TEST_F(KeywordSearchTest, AnEarlierSearchAnsweredLateIsDropped) {
    openForm();
    // Only the first search is held back, for half a second; the second is answered at once.
    server->switches().set(kSearchPath, {.delaySeconds = 0.5, .times = 1});
    search("高新区");
    // The first request must have reached the server before the second is sent, or the delay could
    // fall on the wrong one.
    ASSERT_TRUE(waitUntil([&] { return log().size() >= 1; }));
    search("科技");
    waitForSearches(2);
    // Longer than the delay, so the late answer has come in by the time the screens are checked.
    waitUntil([] { return false; }, 0.6);
    settle();
    auto list = resultList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->requestStr(), core::QKsearchNewsModel::address("新闻", "科技"));
    // Only the latest search pushed a list.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(KeywordSearchTest, PictureHitsOpenThePhotoScreenInSearchModeTitledWithTheKeyword) {
    openForm();
    tapRadio(4001);
    search("软件园");
    waitForSearches(1);
    auto album = std::dynamic_pointer_cast<features::albumViewController>(nav->topViewController());
    ASSERT_TRUE(album);
    EXPECT_TRUE(album->issearch());
    EXPECT_EQ(album->name(), "软件园");
    EXPECT_EQ(album->titleLabel()->text(), "软件园");
    EXPECT_EQ(album->searchUrl(), core::QKsearchNewsModel::address("图片", "软件园"));
    // These are the hits of the form's own search, handed over to the photo screen.
    ASSERT_EQ(album->arr_content().size(), 10u);
    EXPECT_TRUE(album->arr_content()[0]["url"].isText());
    // The photo screen sent nothing on opening: its hits came with the form.
    auto requests = requestsTo("searchnews.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("type"), "图片");

    // Back on the form, keyword and choice are as they were.
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(form->fdVw_phonenum()->text(), "软件园");
    EXPECT_TRUE(radio(4001)->isSelected());
}

TEST_F(KeywordSearchTest, AFormThatGoesBeforeItsAnswerHearsNothing) {
    server->switches().set(kSearchPath, {.delaySeconds = 0.5});
    std::weak_ptr<QKsearchNewsViewController> gone;
    {
        openForm();
        search("高新区");
        // Makes sure that the request is under way when the form goes.
        ASSERT_TRUE(waitUntil([&] { return log().size() >= 1; }));
        gone = form;
        form.reset();
    }
    // After form.reset() the window and `nav` are what still holds the form, so both have to go.
    window.reset();
    nav.reset();
    // The pending request must not keep the form alive.
    EXPECT_TRUE(gone.expired());
    // Outlasts the half second of delay, so the answer arrives when the form is gone and must lead
    // to no alert.
    waitUntil([] { return false; }, 1.0);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

}  // namespace
