#pragma once
// The empty account page: five empty 200-point rows under a pushed title bar titled with the
// fixed company name (the `company_blog_title` setting). No screen creates it. Main thread
// only.

#include "platform/ui/TableViewController.h"

namespace microblog {

class QKblogViewController final : public platform::TableViewController {
  public:
    static constexpr int kRows = 5;
    static constexpr double kRowHeight = 200;

    QKblogViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backToFaController();

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
};

}  // namespace microblog
