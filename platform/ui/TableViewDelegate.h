#pragma once
// What a table view asks of and tells its delegate besides the scroll view's callbacks (the
// table's delegate is also its scroll view delegate). Every operation is optional.

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {

class TableView;

class TableViewDelegate : public ScrollViewDelegate {
  public:
    // The height of one row; the default is the table's rowHeight.
    virtual double tableViewHeightForRowAtIndexPath(TableView& tableView,
                                                    const IndexPath& indexPath);
    // The user tapped a row (the row is selected by then). Not sent for selection by code.
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
};

}  // namespace platform
