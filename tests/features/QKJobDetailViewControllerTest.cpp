// The job detail against the sample site: the GET of the job's address, the four rows with
// every caption at its place and the answer's value beside it, the answers that build no
// table, and a screen that goes before its answer.

#include "features/talent/QKJobDetailViewController.h"

#include <map>

#include "core/ui/kit/WaitView.h"
#include "platform/ui/TableView.h"
#include "tests/features/TalentScreenFixture.h"

namespace {

using namespace platform;
using features::QKJobDetailViewController;

// Shared by the switches, the replaced route and the log lookups, which all have to name the same
// address.
constexpr const char* kDetailPath = "/qeltAPI/SelectMessage/Jobdetails.ashx";

class JobDetailTest : public featuretest::TalentScreenTest {
  protected:
    // The third sample job stands for all of them. at() throws if the sample ever holds fewer than
    // three, and each call refers to the same record.
    const devserver::Job& job() { return sample().jobs().at(2); }
    // Does not wait for a table, because two of the tests open a screen that has none when they
    // check it. A test that needs the table calls waitForTable next.
    void open() {
        detail = std::make_shared<QKJobDetailViewController>(job().id, job().postName);
        showRoot(detail);
        settle();
    }
    bool waitForTable() {
        bool built = waitUntil([&] { return detail->tableView() != nullptr; });
        if (built) {
            settle();
            detail->tableView()->layoutIfNeeded();
        }
        return built;
    }
    // A new view of row `row`, as the table gets it (also for rows below the screen).
    std::shared_ptr<TableViewCell> rowView(int row) {
        return detail->tableViewCellForRowAtIndexPath(*detail->tableView(), {0, row});
    }
    // The labels of row `row` by their place: (x, y) -> label.
    std::map<std::pair<double, double>, std::shared_ptr<Label>> labelsOfRow(int row) {
        // Keys compare as exact doubles, which works because the places looked up are whole
        // numbers. Two labels at one place leave one entry, the later one, so the map can hold
        // fewer entries than the row has labels.
        std::map<std::pair<double, double>, std::shared_ptr<Label>> placed;
        auto cell = rowView(row);
        // EXPECT with an early return, since ASSERT cannot be used in a function that returns a
        // value. The caller then gets an empty map and fails at its own lookup.
        EXPECT_TRUE(cell);
        if (!cell)
            return placed;
        for (const auto& label : rowLabels(cell))
            placed[{label->frame().x(), label->frame().y()}] = label;
        return placed;
    }

    std::shared_ptr<QKJobDetailViewController> detail;
};

TEST_F(JobDetailTest, ShowsTheJobsCaptionsAndValuesFromItsAnswer) {
    open();
    ASSERT_TRUE(waitForTable());
    auto requests = log().entriesForPath(kDetailPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].queryValue("method"), "jobdetails");
    EXPECT_EQ(requests[0].queryValue("id"), job().id);
    EXPECT_EQ(detail->titleLabel()->text(), "职位详情");
    EXPECT_EQ(detail->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(detail->tableView()->frame().origin, Point(0, 5));

    ASSERT_EQ(detail->tableView()->numberOfRowsInSection(0), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(IndexPath{0, row}).height(),
                  QKJobDetailViewController::kRowHeights[static_cast<std::size_t>(row)]);

    auto title = labelsOfRow(0);
    // Checked before at(), which would throw on a missing place instead of giving a plain test
    // failure.
    ASSERT_TRUE(title.count({10, 15}));
    EXPECT_EQ(title.at({10, 15})->text(), job().postName);

    // The job carries only the company's name; location, phone, mail and person are compared with
    // the company's own record. The pointer is used for the expected values, so null has to end
    // the test here.
    const devserver::Company* company = sample().company(job().companyName);
    ASSERT_NE(company, nullptr);
    // Each line is a pair of labels at the same y, the caption at x 10 and the value at x 75.
    // Lines down to y 143 come from the job and the others from the company, whose location is
    // expected twice, at 161 and at 339.
    const struct {
        const char* caption;
        double y;
        std::string value;
    } lines[] = {
        {"工作年限：", 31, job().years},           {"发布时期：", 48, job().time},
        {"招聘学历：", 67, job().degree},          {"月薪待遇：", 86, job().wage},
        {"工作性质：", 105, job().nature},         {"招聘人数：", 124, job().count},
        {"职位类别：", 143, job().category},       {"公司地点：", 161, company->location},
        {"公司名称：", 321, company->name},        {"公司地址：", 339, company->location},
        {"联系电话：", 358, company->phone},       {"电子邮箱：", 377, company->mail},
        {"联  系  人：   ", 396, company->person},
    };
    auto block = labelsOfRow(1);
    // Gives null for an empty place, so a missing label fails the assertion under the trace that
    // names its caption.
    auto at = [&block](double x, double y) {
        auto found = block.find({x, y});
        return found != block.end() ? found->second : nullptr;
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.caption);
        auto caption = at(10, line.y);
        auto value = at(75, line.y);
        ASSERT_TRUE(caption && value);
        EXPECT_EQ(caption->text(), line.caption);
        EXPECT_EQ(value->text(), line.value);
        // Guards the comparison above: with a blank sample value, an empty label would pass it.
        EXPECT_FALSE(line.value.empty());
        EXPECT_EQ(value->frame().size, Size(300, 13));
        EXPECT_EQ(value->textColor(), Color::black());
        // The first line alone has the lighter fixed grey; the other twelve captions use the dark
        // grey of the platform.
        EXPECT_EQ(caption->textColor(),
                  line.y == 31 ? Color::fromRgb24(0x666666) : Color::darkGray());
    }
    for (auto [y, heading] :
         {std::pair{9.0, "职位信息"}, {194.0, "职位描述"}, {299.0, "联系方式"}}) {
        auto label = at(10, y);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), heading);
    }
    // The description is the same text whatever the job.
    auto description = at(10, 215);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), QKJobDetailViewController::kDescription);
    // The sample job has a different description of its own, so the match above cannot have come
    // from the answer.
    EXPECT_NE(description->text(), job().description);
    // Three headings, one description and 13 pairs make 30 places. A label added anywhere else in
    // the block breaks this count even if all those above are right.
    EXPECT_EQ(block.size(), 3 + 1 + 2 * std::size(lines));

    for (auto [row, text] : {std::pair{2, "企业介绍"}, {3, "该企业所有招聘信息"}}) {
        auto cell = rowView(row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
        EXPECT_EQ(jobRowTexts(cell), std::vector<std::string>{text});
    }
    EXPECT_EQ(detail->str_nameOfCompany(), company->name);
}

TEST_F(JobDetailTest, AnswersThatAreNoJobLeaveTheScreenEmpty) {
    struct Case {
        const char* name;
        std::string body;  // empty: the connection closes without an answer
    };
    // Each answer fails at a different step. The bytes ff and fe never occur in valid UTF-8, and
    // the last body is sound JSON with an array on top where the job's object is expected.
    const Case cases[] = {
        {"no answer", ""},
        {"not UTF-8", "{\"companyName\":\"\xff\xfe\"}"},
        {"not JSON", "<html>busy</html>"},
        {"a list", R"([{"companyName":"x"}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait below looks for exactly one request, so those of the case before must go. The
        // switch has to go too, or the closed connection would carry over into the cases with a
        // body.
        log().clear();
        server->switches().clear();
        if (c.body.empty()) {
            server->switches().set(kDetailPath, {.closeEarly = true});
        } else {
            // The handler captures its own copy and so does not depend on the loop's data for as
            // long as the route stands.
            std::string body = c.body;
            server->route("GET", kDetailPath,
                          [body](const devserver::Request&, devserver::Response& r) {
                              r.setContent(body, "application/json");
                          });
        }
        open();
        ASSERT_TRUE(waitUntil([&] { return log().entriesForPath(kDetailPath).size() == 1; }));
        // The log shows the request, not that its answer was handled. Without this pause the table
        // would be missing simply because nothing had arrived yet.
        settle(0.5);
        EXPECT_EQ(detail->tableView(), nullptr);
        EXPECT_TRUE(AlertView::shownAlerts().empty());
    }
}

TEST_F(JobDetailTest, AScreenThatGoesBeforeItsAnswerHearsNothing) {
    // Keeps the answer on its way while the screen is replaced and released.
    server->switches().set(kDetailPath, {.delaySeconds = 0.3});
    open();
    // Watches the screen without keeping it alive. It must be taken before the fixture's own
    // pointer is reset.
    std::weak_ptr<QKJobDetailViewController> weak = detail;
    ASSERT_TRUE(waitUntil([&] { return log().entriesForPath(kDetailPath).size() == 1; }));
    // Both holders have to let go, the window's root and then the fixture's pointer. If the screen
    // is gone after that, the pending request does not own it.
    showRoot(std::make_shared<ViewController>());
    detail.reset();
    settle();
    EXPECT_TRUE(weak.expired());
    // Longer than the 0.3 s delay, so the answer arrives while the screen no longer exists; a
    // callback that still reached for it would run here.
    waitUntil([] { return false; }, 0.5);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

}  // namespace
