// The recruitment list against the sample site: the first request, its rows and their cache,
// the offset paging (PageStart 10, 20, 30, ... and the same block again after an empty page),
// and a pull before any first answer has arrived.

#include "features/talent/QKenterpriseRecruitmentViewController.h"

#include "core/models/QKtalentServiceModel.h"
#include "core/ui/kit/WaitView.h"
#include "features/talent/QKJobDetailViewController.h"
#include "features/talent/QKsearchJobViewController.h"
#include "platform/ui/Button.h"
#include "tests/features/TalentScreenFixture.h"

namespace {

using namespace platform;
using features::QKenterpriseRecruitmentViewController;
using features::QKJobDetailViewController;
using features::QKsearchJobViewController;

// Tests open the screen, pull pages with loadOnePage and then compare the offsets in the server's
// log with the rows held by the list. The log is therefore the evidence for what was asked, and
// arr_content for what was kept.
class RecruitmentListTest : public featuretest::TalentScreenTest {
  protected:
    void open() {
        list = std::make_shared<QKenterpriseRecruitmentViewController>();
        showRoot(list);
        // Waits for the table and not for rows. This screen builds its table even after a failed
        // request or an answer without rows, and the last test relies on that.
        ASSERT_TRUE(waitUntil([&] { return list->tableView() != nullptr; }));
        settle();
        list->tableView()->layoutIfNeeded();
    }
    // One entry per request in the order sent, with an empty string for a request that had no
    // PageStart.
    std::vector<std::string> recruitStarts() { return pageStarts("recruit.ashx"); }

    std::shared_ptr<QKenterpriseRecruitmentViewController> list;
};

TEST_F(RecruitmentListTest, FirstAnswerFillsTheTableAndOnlyItIsCached) {
    open();
    auto requests = requestsTo("recruit.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].queryValue("method"), "recruit");
    EXPECT_FALSE(requests[0].hasQuery("name"));
    EXPECT_FALSE(requests[0].hasQuery("PageStart"));
    EXPECT_EQ(list->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(list->titleLabel()->text(), "企业招聘");
    ASSERT_TRUE(list->searchButton());
    EXPECT_EQ(list->tableView()->frame(), Rect(0, 0, 320, list->view()->bounds().height()));
    EXPECT_EQ(list->tableView()->separatorStyle(), TableViewCellSeparatorStyle::None);
    ASSERT_EQ(list->arr_content().size(), 10u);
    EXPECT_EQ(list->selectNum(), 1);

    auto cell = list->tableView()->cellForRowAtIndexPath({0, 3});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 65);
    EXPECT_EQ(cell->reuseIdentifier(), "SimpleTableIdentifier");
    EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(jobRowTexts(cell), jobTexts(list->arr_content()[3]));
    auto labels = rowLabels(cell);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->frame(), Rect(10, 12, 280, 14));
    EXPECT_EQ(labels[1]->frame().origin, Point(10, 35));
    EXPECT_EQ(labels[1]->numberOfLines(), 0);
    EXPECT_EQ(labels[2]->frame(), Rect(220, 35, 200, 15));

    // The store keeps the first answer's rows, and only those, also after a further page.
    auto cached = [] {
        // Reads the table by SQL and not through the list, so the check sees what was really
        // stored.
        auto rows = core::QKtalentServiceModel::instance()->db()->querryTable(
            "select id from tb_talentService");
        std::vector<std::string> ids;
        // A failed query counts as no rows; the comparison with the ten ids then fails without
        // touching an empty optional.
        for (const auto& row : rows.value_or(List{}))
            ids.push_back(row["id"].text());
        return ids;
    };
    // Collected before the further page, because arr_content grows to 20 rows with it and could no
    // longer tell which ten came first.
    std::vector<std::string> firstIds;
    for (const auto& row : list->arr_content())
        firstIds.push_back(row["id"].text());
    EXPECT_EQ(cached(), firstIds);
    loadOnePage(*list);
    EXPECT_EQ(list->arr_content().size(), 20u);
    EXPECT_EQ(cached(), firstIds);
}

TEST_F(RecruitmentListTest, LoadMoreAsksOffsetsAndRepeatsTheEmptyBlock) {
    open();
    const std::size_t jobs = sample().jobs().size();
    // The expected offsets hold only for 31 to 40 jobs. With 30 the request at offset 30 would
    // already be empty and be repeated; with 41 the one at 40 would still bring a row.
    ASSERT_GT(jobs, 30u);
    ASSERT_LE(jobs, 40u);
    std::vector<std::size_t> rows;
    for (int i = 0; i < 5; ++i) {
        loadOnePage(*list);
        rows.push_back(list->arr_content().size());
    }
    // Six requests for five pulls, the first being the one sent on opening. With 35 jobs the row
    // counts run 20, 30, 35, 35, 35.
    EXPECT_EQ(recruitStarts(), (std::vector<std::string>{"", "10", "20", "30", "40", "40"}));
    EXPECT_EQ(rows, (std::vector<std::size_t>{20, 30, jobs, jobs, jobs}));
    // Counts the blocks that brought rows: the first and three pulled ones. Since the empty
    // answers leave it at 4, the offset stays at 40.
    EXPECT_EQ(list->selectNum(), 4);
    EXPECT_TRUE(list->canLoadMore());
    // Rows in server order, each page below the rows shown.
    for (std::size_t i = 0; i < jobs; ++i)
        EXPECT_EQ(list->arr_content()[i]["id"].text(), sample().jobs()[i].id);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(RecruitmentListTest, ARowOpensItsJobDetail) {
    open();
    // Copied before the tap and read from the same index as the tapped cell, so the detail is
    // compared with the row that opened it.
    const Value row = list->arr_content()[1];
    tapAt(centreOf(*list->tableView()->cellForRowAtIndexPath({0, 1})));
    settle();
    auto detail = std::dynamic_pointer_cast<QKJobDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->contentId(), row["id"].text());
    EXPECT_EQ(detail->workname(), row["postName"].text());
}

TEST_F(RecruitmentListTest, TheSearchButtonOpensANewFormEachTime) {
    open();
    // Keeps the first form alive until the end. Were it released on the pop, the second could get
    // the same address and the comparison of pointers would say nothing.
    std::vector<std::shared_ptr<ViewController>> forms;
    for (int i = 0; i < 2; ++i) {
        tapAt(centreOf(*list->searchButton()));
        settle();
        auto form = std::dynamic_pointer_cast<QKsearchJobViewController>(nav->topViewController());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->postionOrCompany(), 0);
        forms.push_back(form);
        // Brings the list back on top, where the next pass needs its search button.
        nav->popViewControllerAnimated(false);
        settle();
    }
    EXPECT_NE(forms[0], forms[1]);
}

TEST_F(RecruitmentListTest, APullBeforeAFirstAnswerAsksTheFirstPage) {
    struct Case {
        const char* name;
        bool answered;  // an answer (without rows) arrived
        const char* firstPull;
    };
    // What counts is whether an answer came, not whether it had rows. An empty answer uses up the
    // first block, so the pull asks 10; with no answer the pull asks for the first block again,
    // this time with an explicit 0.
    for (const auto& c : {Case{"request failed on its way", false, "0"},
                          Case{"error answer without rows", true, "10"}}) {
        SCOPED_TRACE(c.name);
        // Exactly two requests are expected per case, the opening one and the pull, so the log
        // must start empty.
        log().clear();
        server->switches().clear();
        if (c.answered) {
            server->route("POST", "/qeltAPI/SelectMessage/recruit.ashx",
                          [](const devserver::Request&, devserver::Response& r) {
                              r.setJson(R"({"error":1,"errormsg":"暂无数据"})");
                          });
        } else {
            // Limited to one request, because the pull that follows has to be answered for its ten
            // rows to arrive.
            server->switches().set("/qeltAPI/SelectMessage/recruit.ashx",
                                   {.closeEarly = true, .times = 1});
        }
        open();
        EXPECT_EQ(list->view()->viewWithTag(core::kWaitViewTag), nullptr);
        EXPECT_TRUE(list->arr_content().empty());
        loadOnePage(*list);
        auto starts = recruitStarts();
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_EQ(starts[1], c.firstPull);
        // Only this case has the sample's rows behind it; in the other the replaced route answers
        // each request without any.
        if (!c.answered) {
            // The first page came with the pull; the next asks the second.
            EXPECT_EQ(list->arr_content().size(), 10u);
            EXPECT_EQ(list->selectNum(), 1);
            loadOnePage(*list);
            EXPECT_EQ(recruitStarts().back(), "10");
            EXPECT_EQ(list->arr_content().size(), 20u);
        }
    }
}

}  // namespace
