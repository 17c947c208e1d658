#pragma once
// The job search results ("企业招聘"): the hits a search brought, then further pages read
// synchronously for the type and keyword of the last valid submission in the user defaults
// ("styleOfsearch", "keyWord"), ten rows each at PageStart 10, 20, 30, ..., the counter moving
// only after a page that brought rows. Its pull-down header speaks English. A row opens the
// job detail. Main thread only.

#include <memory>

#include "core/ui/kit/DistrictListViewController.h"

namespace platform {
class Label;
}

namespace features {

class QKsearchResultViewController final : public core::DistrictListViewController {
  public:
    static core::ListPaging pagingConvention();
    static core::ListLook look();

    // initWithContent: a copy of the rows.
    explicit QKsearchResultViewController(const platform::List& rows);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void buildTableView();

    // The number of the next ten-row block a load-more asks for.
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    std::string nextPageListAddress() const override;
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;
    void didSelectRow(const platform::Value& row, int index) override;

  private:
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
