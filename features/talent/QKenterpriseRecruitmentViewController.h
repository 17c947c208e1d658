#pragma once
// The recruitment list ("企业招聘"): the vacancies of all district companies, pushed from the
// talent service. The first answer also goes into the store's tb_talentService (the model's
// doing); further pages are read synchronously, ten rows each at PageStart 10, 20, 30, ...,
// the counter moving only after a page that brought rows. Until a first answer has arrived
// (its request failed) a pull asks the first page, PageStart 0. A row opens the job detail;
// the search button opens a new job search form. Main thread only.

#include <memory>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/DistrictListViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace features {

class QKenterpriseRecruitmentViewController final : public core::DistrictListViewController,
                                                    public core::commonBackDelegate {
  public:
    static core::ListPaging pagingConvention();
    static core::ListLook look();

    QKenterpriseRecruitmentViewController();

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void buildTableView();
    // The search button's action: a new job search form.
    void goTodetailPage();

    // Set by the hub; nothing reads it.
    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }

    // The number of the next ten-row block a load-more asks for (0: the first page).
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

  protected:
    std::string nextPageListAddress() const override;
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;
    void didSelectRow(const platform::Value& row, int index) override;
    void appendPageRows(const platform::List& pageRows) override;

  private:
    int kind_ = 0;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> searchButton_;
};

}  // namespace features
