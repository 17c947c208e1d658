#pragma once
// The job detail ("职位详情"): one vacancy's title, its job information and contact details,
// and two rows that open the company's profile and all the company's vacancies. It reads the
// job's Jobdetails.ashx address itself with an asynchronous GET (no waiting overlay); the
// table is built when a JSON object arrives and the screen stays empty under its title bar
// otherwise. The description block shows the same text for every job. The screen keeps its
// own copies of the job's id and title. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class HttpRequest;
class Label;
class TableView;
}  // namespace platform

namespace features {

class QKJobDetailViewController final : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    static constexpr const char* kDescription =
        "30-40岁，月薪：5000-8000元，财务类专业，大专以上学历，5年以上财务工作经验，有一定管理"
        "领导能力，会日语者优先；日语翻译2名，月薪：3000以上，日语一级，有工作经验者优先。";
    static constexpr std::array<double, 4> kRowHeights = {55, 420, 45, 45};

    // One caption line of the job block: its caption, the answer key of its value, its y.
    struct Line {
        const char* caption;
        const char* key;
        double y;
        std::string QKJobDetailViewController::*field;
    };
    // The job information lines, then the contact lines, in the order shown.
    static const std::array<Line, 8>& jobLines();
    static const std::array<Line, 5>& contactLines();

    // initWithContentId:andwork:
    QKJobDetailViewController(std::string contentId, std::string workname);
    ~QKJobDetailViewController() override;

    // Pushes a new detail on `from`'s navigation controller for a list row's "id" and
    // "postName".
    static void pushForRow(platform::ViewController& from, const platform::Value& row);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void backToRoot();

    const std::string& contentId() const { return contentId_; }
    const std::string& workname() const { return workname_; }
    const std::string& str_nameOfCompany() const { return str_nameOfCompany_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

    // The table.
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  private:
    void requestFinished(platform::HttpRequest& request);
    void fillFields(const platform::Value& answer);
    void buildTable();
    std::shared_ptr<platform::TableViewCell> jobBlockCell() const;

    // The values, one per line of the job block ("location" fills both address lines).
    std::string str_workTime_;
    std::string str_postTime_;
    std::string str_educationalBg_;
    std::string str_treatMent_;
    std::string str_natureOfJob_;
    std::string str_numOfPeople_;
    std::string str_jobOfCategory_;
    std::string str_addressOfCompany_;
    std::string str_nameOfCompany_;
    std::string str_address_;
    std::string str_email_;
    std::string str_telephone_;
    std::string str_linker_;

    std::string contentId_;
    std::string workname_;
    std::shared_ptr<platform::HttpRequest> request_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
