// The opinion and questionnaire lists and the questionnaire form against the sample site: the
// requests with their values escaped once, the eight fixed titles whatever the answer, the
// form's single choice per question and what it stores, and a submit that sends nothing.

#include "core/net/ErrorSink.h"
#include "core/ui/kit/AlertMessage.h"
#include "features/opinions/QKcollectViewsViewController.h"
#include "features/opinions/QKfillqustionnaireSurveyViewController.h"
#include "features/opinions/QKquestionnaireSurveyViewController.h"
#include "features/opinions/QkhhhViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using features::FixedTitleListViewController;
using features::QKcollectViewsViewController;
using features::QKfillqustionnaireSurveyViewController;
using features::QKquestionnaireSurveyViewController;

// Shows the screens in a navigation controller as the application would. `list` is the screen
// opened last and `form` the questionnaire reached from it; the helpers read these two, so open()
// or openForm() has to come first.
class OpinionsTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        core::installAlertErrorSink();
    }
    void TearDown() override {
        // The screens go before the sink is removed and the base fixture is torn down. The sink is
        // set through a free function rather than held by the test, so it has to be taken out by
        // hand.
        list.reset();
        form.reset();
        core::setErrorSink({});
        FeatureScreenTest::TearDown();
    }
    void open(std::shared_ptr<FixedTitleListViewController> screen) {
        list = std::move(screen);
        showRoot(list);
        // The list is built only after the server has answered, so its presence is the sign to go
        // on. A test that expects no list can't use this helper, as the wait would fail.
        ASSERT_TRUE(waitUntil([&] { return list->titleList() != nullptr; }));
        settle();
        list->titleList()->layoutIfNeeded();
    }
    // Reads the list's content array instead of its cells, so rows below the visible part are
    // included.
    std::vector<std::string> shownTitles() {
        std::vector<std::string> titles;
        for (const auto& item : list->titleList()->arr_TbContent())
            titles.push_back(item["title"].text());
        return titles;
    }
    void openForm() {
        open(std::make_shared<QKquestionnaireSurveyViewController>());
        // Goes through a row of the list rather than creating the form directly, so the form is
        // the one the navigation really shows.
        list->ListTitleTbSelectSpecificRow(0);
        settle();
        form = std::dynamic_pointer_cast<QKfillqustionnaireSurveyViewController>(
            nav->topViewController());
        ASSERT_TRUE(form);
        // Option buttons are looked up by tag inside the table, so the cells have to be laid out
        // before the first lookup.
        form->tbView()->layoutIfNeeded();
    }
    // Tags start with 21, then the question, then the option: 2100 to 2103, 2110 to 2112 and 2120
    // to 2122. The result is null if the tag isn't found or doesn't belong to a button.
    std::shared_ptr<Button> option(int tag) {
        return std::dynamic_pointer_cast<Button>(form->tbView()->viewWithTag(tag));
    }
    void tap(int tag) {
        auto box = option(tag);
        ASSERT_TRUE(box) << tag;
        tapAt(centreOf(*box));
        settle(0.3);
    }
    // Looks at `count` tags from `first` on, so (2110, 3) covers 2110, 2111 and 2112. An option
    // that can't be found counts as unticked. Each ticked one must also show the ticked image, so
    // that state and picture can't drift apart.
    std::vector<int> ticked(int first, int count) {
        std::vector<int> tags;
        for (int tag = first; tag < first + count; ++tag) {
            auto box = option(tag);
            if (box && box->isSelected()) {
                EXPECT_EQ(box->imageForState(ControlState::Normal),
                          Image::imageNamed("question_checkbox_click.png"));
                tags.push_back(tag);
            }
        }
        return tags;
    }
    std::int64_t stored(const char* key) {
        return UserDefaults::standardUserDefaults()->integerForKey(key);
    }

    std::shared_ptr<FixedTitleListViewController> list;
    std::shared_ptr<QKfillqustionnaireSurveyViewController> form;
};

TEST_F(OpinionsTest, ListsAskTheirRowsWithValuesEscapedOnce) {
    open(std::make_shared<QKcollectViewsViewController>());
    auto asked = requestsTo("Publiclist.ashx");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("method"), "Publiclist");
    EXPECT_EQ(asked[0].queryValue("id"), "意见征集");
    // The decoded value above can't show how it was sent, so the raw query is checked too: each
    // UTF-8 byte appears as one %XX group, the first character as %E6%84%8F.
    EXPECT_NE(asked[0].rawQuery.find("&id=%E6%84%8F%E8%A7%81%E5%BE%81%E9%9B%86"),
              std::string::npos);
    EXPECT_EQ(list->titleLabel()->text(), "意见征集");
    EXPECT_EQ(shownTitles().size(), 8u);
    EXPECT_EQ(shownTitles().front(), "Dravel区“绿手指——环保齐参与活动”");
    EXPECT_EQ(shownTitles().back(), "关于环保工作征集意见（已结束）");
    EXPECT_EQ(list->titleList()->frame(), Rect(0, 0, 320, list->view()->bounds().height()));
    // A tap opens nothing.
    list->ListTitleTbSelectSpecificRow(2);
    settle();
    EXPECT_EQ(nav->topViewController(), list);

    auto survey = std::make_shared<QKquestionnaireSurveyViewController>();
    // Replaces `list`, so the title checks from here on read the questionnaire screen.
    open(survey);
    asked = requestsTo("questionresult.ashx");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("method"), "questionresult");
    EXPECT_EQ(asked[0].queryValue("titleid"), "Dravel区房管中心调查卷");
    // %25 is an escaped percent sign. Escaping the value twice would turn %E6 into %25E6, so its
    // absence shows a single pass.
    EXPECT_EQ(asked[0].rawQuery.find("%25"), std::string::npos);
    EXPECT_EQ(list->titleLabel()->text(), "问卷调查");
    EXPECT_EQ(shownTitles().back(), "关于环保工作征求意见（已结束）");
}

TEST_F(OpinionsTest, TheSameEightTitlesWhateverTheAnswer) {
    // An empty list, a list with a different title, and an error without data: none of them may
    // reach the shown rows.
    const char* answers[] = {
        R"({"error":0,"errormsg":"","datas":[]})",
        R"({"error":0,"errormsg":"","datas":[{"title":"别的标题"}]})",
        R"({"error":2,"errormsg":"征集已关闭","datas":null})",
    };
    std::vector<std::string> first;
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        std::string body = answer;
        server->route(
            "POST", "/qeltAPI/SelectMessage/Publiclist.ashx",
            [body](const devserver::Request&, devserver::Response& r) { r.setJson(body); });
        open(std::make_shared<QKcollectViewsViewController>());
        // The first round sets the measure, and the later rounds are compared with it.
        if (first.empty())
            first = shownTitles();
        EXPECT_EQ(shownTitles(), first);
        EXPECT_EQ(list->titleList()->numberOfRowsInSection(0), 8);
    }
    // The error answer showed the request layer's alert and the list all the same.
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    // One alert after three rounds means the two answers with error 0 raised none; the text is the
    // errormsg of the third.
    EXPECT_EQ(AlertView::shownAlerts()[0].message, "征集已关闭");
}

TEST_F(OpinionsTest, NoAnswerBuildsNoList) {
    for (bool notJson : {true, false}) {
        SCOPED_TRACE(notJson);
        devserver::Switches cut;
        if (notJson)
            cut.notJson = true;
        else
            cut.closeEarly = true;
        server->switches().set("/qeltAPI/SelectMessage/Publiclist.ashx", cut);
        auto screen = std::make_shared<QKcollectViewsViewController>();
        showRoot(screen);
        // A missing list proves nothing before the request has gone out. The test therefore waits
        // for the request, then a little longer so that the bad answer can be handled.
        ASSERT_TRUE(waitUntil([&] { return !requestsTo("Publiclist.ashx").empty(); }));
        waitUntil([] { return false; }, 0.3);
        settle();
        EXPECT_EQ(screen->titleList(), nullptr);
        // Otherwise the second round would find the first round's request and stop waiting before
        // its own was sent.
        log().clear();
    }
}

TEST_F(OpinionsTest, AnyQuestionnaireRowOpensTheSameForm) {
    open(std::make_shared<QKquestionnaireSurveyViewController>());
    // The rectangle is in the table's coordinates and has to be converted before the tap. Row 4 is
    // the fifth row, as rows count from zero.
    Rect r = list->titleList()->rectForRowAtIndexPath(IndexPath::forRow(4, 0));
    tapAt(onScreen(*list->titleList(), {r.midX(), r.midY()}));
    settle();
    auto fifth =
        std::dynamic_pointer_cast<QKfillqustionnaireSurveyViewController>(nav->topViewController());
    ASSERT_TRUE(fifth);
    nav->popViewControllerAnimated(false);
    settle();
    list->ListTitleTbSelectSpecificRow(0);
    settle();
    auto first =
        std::dynamic_pointer_cast<QKfillqustionnaireSurveyViewController>(nav->topViewController());
    ASSERT_TRUE(first);
    // Each tap makes a new form. `fifth` still holds the earlier one, so the two can't share an
    // address by chance.
    EXPECT_NE(first, fifth);
    first->tbView()->layoutIfNeeded();
    EXPECT_EQ(first->tbView()->numberOfRowsInSection(0), 4);
}

TEST_F(OpinionsTest, FormLayout) {
    openForm();
    auto table = form->tbView();
    // 45 points above the bottom of the view as it was when the form was built.
    EXPECT_EQ(table->frame().origin, Point(0, 0));
    EXPECT_EQ(table->frame().width(), 320);
    const double heights[] = {60, 80, 140, 240};
    const double panels[] = {54, 72, 134, 224};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height(), heights[row]);
        auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        // The panel is the last subview of the cell. It starts 3 points down, so in the first row
        // it ends at 57 of 60 points.
        EXPECT_EQ(cell->contentView()->subviews().back()->frame(), Rect(10, 3, 300, panels[row]));
    }
    // The table has only rows 0 to 3, so this asks the form directly for the height it gives to
    // any further row index.
    EXPECT_EQ(form->tableViewHeightForRowAtIndexPath(*table, IndexPath::forRow(4, 0)), 55);
    EXPECT_EQ(option(2100)->frame(), Rect(13, 40, 20, 20));
    EXPECT_EQ(option(2112)->frame(), Rect(152, 35, 20, 20));
    EXPECT_EQ(option(2122)->frame(), Rect(14, 85, 20, 20));
    ASSERT_TRUE(form->textView());
    EXPECT_EQ(form->textView()->frame(), Rect(30, 75, 240, 50));
}

TEST_F(OpinionsTest, OneChoicePerQuestionStoredUnderItsKey) {
    openForm();
    // Has to exist before the first tap, as the logged lines are checked afterwards.
    testing_support::ConsoleRecorder console;
    tap(2100);
    // The log shows the state before the tap: 0 while the option is being ticked, and 1 further
    // down when the same option is unticked.
    EXPECT_TRUE(console.contains("*******btn.tag = 2100,btn.selected = 0"));
    EXPECT_EQ(ticked(2100, 4), std::vector<int>{2100});
    EXPECT_EQ(stored("aclick"), 2100);
    // Ticking "较好" after "很好" leaves only "较好" ticked.
    tap(2101);
    EXPECT_EQ(ticked(2100, 4), std::vector<int>{2101});
    // The option that lost its tick must also get its plain image back, which ticked() doesn't
    // check for unselected boxes.
    EXPECT_EQ(option(2100)->imageForState(ControlState::Normal),
              Image::imageNamed("question_checkbox.png"));
    EXPECT_EQ(stored("aclick"), 2101);
    tap(2100);
    EXPECT_EQ(ticked(2100, 4), std::vector<int>{2100});
    EXPECT_EQ(stored("aclick"), 2100);
    // Tapping the ticked option unticks it; the stored tag stays.
    tap(2100);
    EXPECT_TRUE(console.contains("*******btn.tag = 2100,btn.selected = 1"));
    EXPECT_TRUE(ticked(2100, 4).empty());
    EXPECT_EQ(stored("aclick"), 2100);

    // The other questions keep their own choice and key.
    tap(2111);
    tap(2122);
    // A second choice in the third question, so 2120 must replace 2122 both on screen and under
    // "cclick".
    tap(2120);
    EXPECT_EQ(ticked(2110, 3), std::vector<int>{2111});
    EXPECT_EQ(ticked(2120, 3), std::vector<int>{2120});
    EXPECT_EQ(stored("bclick"), 2111);
    EXPECT_EQ(stored("cclick"), 2120);
    EXPECT_EQ(stored("aclick"), 2100);
}

TEST_F(OpinionsTest, AReopenedFormStartsUntickedAndSubmitSendsNothing) {
    // A choice left from an earlier visit. The form must not tick it when it opens, and the submit
    // below must not change it.
    UserDefaults::standardUserDefaults()->setInteger(2102, "aclick");
    openForm();
    EXPECT_TRUE(ticked(2100, 4).empty());
    EXPECT_TRUE(ticked(2110, 3).empty());
    EXPECT_TRUE(ticked(2120, 3).empty());
    // Taken after the form is open, so the request of the list that led to it is already counted.
    const std::size_t requests = log().entries().size();
    form->tbView()->setContentOffset({0, 240});
    form->tbView()->layoutIfNeeded();
    form->btnSubmitToService();
    waitUntil([] { return false; }, 0.2);
    EXPECT_EQ(log().entries().size(), requests);
    EXPECT_EQ(nav->topViewController(), form);
    EXPECT_EQ(stored("aclick"), 2102);
}

TEST_F(OpinionsTest, TheCommentBoxScrollsTheFormAndReturnEndsIt) {
    openForm();
    auto comment = form->textView();
    tapAt(centreOf(*comment));
    settle();
    ASSERT_TRUE(comment->isFirstResponder());
    // The form moves up by 100 points while the comment is edited, and goes back to the top once
    // editing ends.
    EXPECT_EQ(form->tbView()->contentOffset(), Point(0, 100));
    app().insertText("窗口");
    app().insertReturn();
    settle();
    EXPECT_FALSE(comment->isFirstResponder());
    // Return ends the editing and adds no line break to the text.
    EXPECT_EQ(comment->text(), "窗口");
    EXPECT_EQ(form->tbView()->contentOffset(), Point(0, 0));
}

TEST_F(OpinionsTest, TheSpareScreenIsWhite) {
    auto spare = std::make_shared<features::QkhhhViewController>();
    EXPECT_EQ(spare->view()->backgroundColor(), Color::whiteColor());
}

}  // namespace
