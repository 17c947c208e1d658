#pragma once
// Where a table view gets its rows: how many sections and rows, and the cell that shows a row.
// The table asks for the cells of the rows that come into view only, top to bottom, and gives
// cells that scroll out of view back to its reuse queue (TableView::dequeueReusableCell).

#include <memory>

#include "platform/ui/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;

    // 1 unless overridden.
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    // A negative count counts as none.
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    // A null cell shows as an empty row.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) = 0;
};

}  // namespace platform
