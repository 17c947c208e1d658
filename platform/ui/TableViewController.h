#pragma once
// A view controller whose view is a table, as the phone platform's table view controller. The
// controller is the table's data source and delegate unless they are set otherwise, so a
// subclass answers the rows by overriding the data source and delegate operations (and hears
// the table's scroll callbacks the same way). Without a layout the view is a table of the
// application frame in the controller's style; with one, the layout's "view" or "tableView"
// outlet gives the table.
//
// The first time the view appears the table reads its data; every time, a selected row is
// deselected with animation while clearsSelectionOnViewWillAppear is on (the default).

#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

namespace platform {

class TableViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate {
  public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);
    explicit TableViewController(std::string layoutName);
    ~TableViewController() override;

    // Loads the view; null when the view is not a table.
    std::shared_ptr<TableView> tableView();
    // Makes `table` the view, with this controller as its data source and delegate.
    void setTableView(std::shared_ptr<TableView> table);
    TableViewStyle style() const { return style_; }

    bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelection_ = clears; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    // "tableView", and "view" when it is a table.
    bool setOutlet(std::string_view name, const std::shared_ptr<View>& object) override;

    // No rows unless overridden.
    int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) override;

  private:
    void adopt(TableView& table);

    TableViewStyle style_ = TableViewStyle::Plain;
    bool clearsSelection_ = true;
};

}  // namespace platform
