#pragma once
// A ready-made article body: every item but the last a paragraph of text (Helvetica 16, as many
// lines as it needs), the last the name of a bundle picture shown 290 x 180; each row as high
// as its row view. Tapping a row does nothing. Main thread only.

#include <memory>

#include "core/ui/widgets/ContentTableView.h"

namespace core {

class newsDisplayTbView : public ContentTableView {
  public:
    using ContentTableView::ContentTableView;

    // The body over `texts`, without separator lines.
    static std::shared_ptr<newsDisplayTbView> initwithFrame(const platform::Rect& frame,
                                                            platform::List texts);

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    // The height of the row view that the row gets.
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
};

}  // namespace core
