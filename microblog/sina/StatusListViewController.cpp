/*
 * Supplies row counts and heights for a list of posts and connects picture taps to the full-screen
 * viewer. Table callbacks and taps go through isRow before they index statuesArr_. The controller
 * is itself the viewer's delegate, so large-picture answers come back here and are passed on.
 */
#include "microblog/sina/StatusListViewController.h"

#include "microblog/sina/Status.h"
#include "microblog/sina/StatusCell.h"
#include "microblog/sina/StatusRowText.h"

namespace microblog {

StatusListViewController::StatusListViewController(bool withAvatars, std::string layoutName)
    : PullRefreshTableViewController(std::move(layoutName)), pictures_(withAvatars) {}

double StatusListViewController::cellHeight(const std::string& text, double width) {
    return statusTextHeight(text, width);
}

bool StatusListViewController::isRow(int row, const char*) const {
    // The second argument is ignored; the answer rests on the index alone, and an empty list has
    // no valid row.
    return row >= 0 && row < static_cast<int>(statuesArr_.size());
}

int StatusListViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(statuesArr_.size());
}

double StatusListViewController::tableViewHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    if (!isRow(indexPath.row, "heightForRowAtIndexPath"))
        return 1;
    // The entry is dereferenced without a test, so the list must hold no null posts.
    return statusRowHeight(*statuesArr_[static_cast<std::size_t>(indexPath.row)]);
}

void StatusListViewController::cellImageDidTaped(StatusCell& cell,
                                                 const platform::ImagePtr& image) {
    // The cell carries the row it was last given, and the list may have become shorter since,
    // hence the check before the lookup.
    const int row = cell.cellIndexPath().row;
    if (!isRow(row, "cellImageDidTaped"))
        return;
    // shared_from_this needs the controller to be owned by a shared pointer. The viewer takes it
    // as a weak one, so an open picture does not keep the controller alive.
    viewer_.open(image,
                 SinaPictureViewer::largePicture(*statuesArr_[static_cast<std::size_t>(row)]),
                 std::static_pointer_cast<StatusListViewController>(shared_from_this()));
}

void StatusListViewController::browserDidGetOriginImage(const platform::Dictionary& answer) {
    viewer_.takeOriginImage(answer);
}

}  // namespace microblog
