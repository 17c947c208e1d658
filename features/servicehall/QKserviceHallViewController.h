#pragma once
// The service hall (feature 2, "服务大厅"): the district's service items, one title per row,
// from the public list "服务大厅"; a row opens the item page. Paging: page index, the next
// load-more asks PageStart 2 first and the counter moves only after a page that brought rows.
// It runs as the root of its feature inside the side-menu container, which gives the left
// button. Main thread only.

#include <memory>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform {
class Label;
}

namespace features {

class QKserviceHallViewController final : public core::DistrictListViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate,
                                          public core::commonBackDelegate {
  public:
    static core::ListPaging pagingConvention();
    static constexpr double kRowHeight = 55;

    QKserviceHallViewController();

    // The list's address: Publiclist.ashx with "method=Publiclist&id=服务大厅".
    static std::string listAddress();

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void buildTableview();
    // Opens the item page of row `index` (nothing for an index outside the rows).
    void selectSpecificRow(int index);

    // The page index the next load-more asks for.
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  protected:
    std::string nextPageListAddress() const override { return listAddress(); }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
