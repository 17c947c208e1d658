// The company pages against the sample site, opened from the job detail: the profile (its
// request, its rows and heights, the positions as buttons) and the company's vacancies (the
// header from the answer's last row, the rows, the "contentTbviewSelect" registration of only
// the screen on display along a chain of details and company lists).

#include <map>

#include "features/talent/QKJobDetailViewController.h"
#include "features/talent/QKcompanyProfileViewController.h"
#include "features/talent/QKspecificCompanyViewController.h"
#include "features/talent/contentTbview.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "tests/features/TalentScreenFixture.h"

namespace {

using namespace platform;
using features::contentTbview;
using features::QKcompanyProfileViewController;
using features::QKJobDetailViewController;
using features::QKspecificCompanyViewController;

class CompanyPagesTest : public featuretest::TalentScreenTest {
  protected:
    const devserver::Company& company() { return sample().companies().at(1); }
    // The company's vacancies in the sample, in server order.
    std::vector<const devserver::Job*> companyJobs() {
        std::vector<const devserver::Job*> jobs;
        for (const auto& job : sample().jobs())
            if (job.companyName == company().name)
                jobs.push_back(&job);
        return jobs;
    }
    template <class Screen>
    std::shared_ptr<Screen> top() {
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }
    // Opens the job detail of the company's first vacancy and waits for its table.
    std::shared_ptr<QKJobDetailViewController> openDetail() {
        const devserver::Job& job = *companyJobs().front();
        auto detail = std::make_shared<QKJobDetailViewController>(job.id, job.postName);
        showRoot(detail);
        EXPECT_TRUE(waitUntil([&] { return detail->tableView() != nullptr; }));
        settle();
        return detail;
    }
    // Selects row `row` of the detail's table and waits for the pushed screen.
    template <class Screen>
    std::shared_ptr<Screen> openFromDetail(QKJobDetailViewController& detail, int row) {
        detail.tableViewDidSelectRowAtIndexPath(*detail.tableView(), {0, row});
        settle();
        return top<Screen>();
    }
    std::shared_ptr<QKspecificCompanyViewController> openJobsFrom(
        QKJobDetailViewController& detail) {
        auto jobs = openFromDetail<QKspecificCompanyViewController>(detail, 3);
        EXPECT_TRUE(jobs);
        if (jobs) {
            EXPECT_TRUE(waitUntil([&] { return jobs->jobsTable() != nullptr; }));
        }
        settle();
        return jobs;
    }
    static std::size_t observations(const void* screen) {
        return NotificationCenter::defaultCenter().observationCount(screen);
    }
};

TEST_F(CompanyPagesTest, TheProfileListsThePositionsAsButtons) {
    auto detail = openDetail();
    auto profile = openFromDetail<QKcompanyProfileViewController>(*detail, 2);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->str_content(), company().name);
    ASSERT_TRUE(waitUntil([&] { return profile->tableView() != nullptr; }));
    settle();
    EXPECT_EQ(profile->titleLabel()->text(), "企业介绍");

    auto requests = requestsTo("Introduce.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "introduce ");
    EXPECT_EQ(requests[0].queryValue("companyname"), company().name);

    auto table = profile->tableView();
    table->layoutIfNeeded();
    EXPECT_EQ(table->frame().origin, Point(0, 0));
    EXPECT_EQ(table->backgroundColor(), Color::fromRgb24(0xf6f6f6));
    EXPECT_FALSE(table->allowsSelection());
    ASSERT_EQ(table->numberOfRowsInSection(0), 4);
    // The description row is 45 high: its description is empty.
    const double heights[] = {50, 80, 45, 240};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath{0, row}).height(),
                  heights[static_cast<std::size_t>(row)]);

    auto jobs = companyJobs();
    ASSERT_EQ(profile->arr_postion().size(), jobs.size());
    auto row = [&](int index) {
        return profile->tableViewCellForRowAtIndexPath(*table, {0, index});
    };
    EXPECT_EQ(rowLabels(row(0)).at(0)->text(), company().name);
    std::vector<std::string> facts;
    for (const auto& label : rowLabels(row(1)))
        facts.push_back(label->text());
    EXPECT_EQ(facts, (std::vector<std::string>{"公司性质:", "", "公司规模:", "", "公司行业:", ""}));

    auto positions = row(3);
    std::vector<std::shared_ptr<Button>> buttons;
    for (const auto& view : positions->contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<Button>(view))
            buttons.push_back(button);
    ASSERT_EQ(buttons.size(), jobs.size());
    // The texts on the positions' backings (not the buttons' own title labels).
    std::vector<std::string> texts;
    for (const auto& view : positions->contentView()->subviews())
        if (std::dynamic_pointer_cast<ImageView>(view))
            for (const auto& label : labelsIn(view))
                texts.push_back(label->text());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(buttons[i]->tag(), static_cast<int>(i));
        EXPECT_EQ(buttons[i]->frame(), Rect(10, 20 + 40.0 * static_cast<double>(i), 300, 30));
        EXPECT_EQ(texts.at(2 * i), jobs[i]->postName);
        EXPECT_EQ(texts.at(2 * i + 1), jobs[i]->time);
    }

    // A tap on a position's button opens its job detail; a tag outside the positions opens
    // nothing.
    auto shown = table->cellForRowAtIndexPath({0, 3});
    ASSERT_TRUE(shown);
    std::shared_ptr<Button> last;
    for (const auto& view : shown->contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<Button>(view))
            last = button;
    ASSERT_TRUE(last);
    tapAt(centreOf(*last));
    settle();
    auto opened = top<QKJobDetailViewController>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->contentId(), jobs.back()->id);
    EXPECT_EQ(opened->workname(), jobs.back()->postName);
    nav->popViewControllerAnimated(false);
    settle();
    Button stray;
    stray.setTag(static_cast<int>(jobs.size()));
    profile->workDescrip(stray);
    settle();
    EXPECT_EQ(nav->topViewController(), profile);
}

TEST_F(CompanyPagesTest, TheProfileWithoutPositionsOrAnswer) {
    auto detail = openDetail();
    server->route("POST", "/qeltAPI/SelectMessage/Introduce.ashx",
                  [](const devserver::Request&, devserver::Response& r) {
                      r.setJson(R"({"error":0,"errormsg":"","datas":[]})");
                  });
    auto profile = openFromDetail<QKcompanyProfileViewController>(*detail, 2);
    ASSERT_TRUE(profile);
    ASSERT_TRUE(waitUntil([&] { return profile->tableView() != nullptr; }));
    profile->tableView()->layoutIfNeeded();
    auto positions = profile->tableViewCellForRowAtIndexPath(*profile->tableView(), {0, 3});
    EXPECT_TRUE(positions->contentView()->subviews().size() <= 1);  // at most the text label
    EXPECT_EQ(profile->tableView()->numberOfRowsInSection(0), 4);

    // No answer at all: the screen stays empty under its title bar.
    nav->popViewControllerAnimated(false);
    settle();
    server->switches().set("/qeltAPI/SelectMessage/Introduce.ashx", {.closeEarly = true});
    auto empty = openFromDetail<QKcompanyProfileViewController>(*detail, 2);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("Introduce.ashx").size() == 2; }));
    settle(0.5);
    EXPECT_EQ(empty->tableView(), nullptr);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(CompanyPagesTest, TheCompanyListHeadsWithTheLastRowsCompany) {
    auto detail = openDetail();
    // The header names the company of the answer's last row, whatever name opened the list.
    server->route("POST", "/qeltAPI/SelectMessage/recruit.ashx",
                  [](const devserver::Request&, devserver::Response& r) {
                      r.setJson(R"({"error":0,"errormsg":"","datas":[
                          {"id":"a","postName":"会计","companyName":"甲公司","time":"2013-06-01"},
                          {"id":"b","postName":"出纳","companyName":"乙公司","time":"2013-06-02"}]})");
                  });
    auto jobs = openJobsFrom(*detail);
    ASSERT_TRUE(jobs);
    EXPECT_EQ(jobs->str_company(), company().name);
    EXPECT_EQ(requestsTo("recruit.ashx").at(0).queryValue("name"), company().name);
    EXPECT_EQ(jobs->titleLabel()->text(), "企业招聘");
    EXPECT_EQ(jobs->headerLabel()->text(), "乙公司");
    EXPECT_EQ(jobs->headerLabel()->frame(), Rect(0, 15, 320, 25));
    EXPECT_EQ(jobs->lineView()->frame(), Rect(0, 53, 320, 1));
    auto table = jobs->jobsTable();
    table->layoutIfNeeded();
    EXPECT_EQ(table->frame(), Rect(0, 60, 320, jobs->view()->bounds().height() - 60));
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::None);
    auto cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 65);
    EXPECT_EQ(jobRowTexts(cell), (std::vector<std::string>{"出纳", "乙公司", "2013-06-02"}));
}

TEST_F(CompanyPagesTest, OnlyTheCompanyListOnDisplayHearsItsTable) {
    auto detail = openDetail();
    auto first = openJobsFrom(*detail);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->arr_content().size(), companyJobs().size());
    EXPECT_EQ(first->headerLabel()->text(), company().name);
    EXPECT_EQ(observations(first.get()), 1u);
    first->jobsTable()->layoutIfNeeded();

    // A row of the list opens that row's job detail, through the notification.
    tapAt(centreOf(*first->jobsTable()->cellForRowAtIndexPath({0, 1})));
    settle();
    auto second = top<QKJobDetailViewController>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contentId(), companyJobs()[1]->id);
    EXPECT_EQ(observations(first.get()), 0u);
    ASSERT_TRUE(waitUntil([&] { return second->tableView() != nullptr; }));
    settle();

    auto last = openJobsFrom(*second);
    ASSERT_TRUE(last);
    EXPECT_EQ(observations(first.get()), 0u);
    EXPECT_EQ(observations(last.get()), 1u);
    const std::size_t before = nav->viewControllers().size();
    // A post of the top list's table opens one detail, from the top list.
    NotificationCenter::defaultCenter().postWithSender(contentTbview::kSelectNotification,
                                                       last->jobsTable().get(), {},
                                                       Dictionary{{"count", "2"}});
    settle();
    EXPECT_EQ(nav->viewControllers().size(), before + 1);
    EXPECT_EQ(top<QKJobDetailViewController>()->contentId(), companyJobs()[2]->id);

    // Back to the first list: it hears again, once; a row number outside the rows opens nothing.
    nav->popToViewController(first, false);
    settle();
    EXPECT_EQ(observations(first.get()), 1u);
    EXPECT_EQ(observations(last.get()), 0u);
    NotificationCenter::defaultCenter().post(contentTbview::kSelectNotification, {},
                                             Dictionary{{"count", "99"}});
    settle();
    EXPECT_EQ(nav->topViewController(), first);
}

}  // namespace
