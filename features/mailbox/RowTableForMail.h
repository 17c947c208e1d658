#pragma once
// The letter-type list of the mailbox form's popover ("选择类型"): the four letter types, one
// 30-point row each, in bold 14 after nine blanks. A tapped row is kept in selectRow and told
// to the tableDelegate (held weakly). Portrait only. Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "features/mailbox/rowTableDelegate.h"
#include "platform/ui/TableViewController.h"

namespace features {

class RowTableForMail final : public platform::TableViewController {
  public:
    static constexpr double kRowHeight = 30;
    // The letter types, by row.
    static const std::array<std::string, 4>& letterTypes();

    RowTableForMail();

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation) override;

    const std::vector<std::string>& arrayoflist() const { return arrayoflist_; }
    std::shared_ptr<rowTableDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    void setTableDelegate(std::weak_ptr<rowTableDelegate> delegate) {
        tableDelegate_ = std::move(delegate);
    }
    // The row last tapped (none before the first tap).
    std::optional<int> selectRow() const { return selectRow_; }
    void setSelectRow(std::optional<int> row) { selectRow_ = row; }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  private:
    std::weak_ptr<rowTableDelegate> tableDelegate_;
    std::optional<int> selectRow_;
    std::vector<std::string> arrayoflist_;
};

}  // namespace features
