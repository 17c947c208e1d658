#pragma once
// The table screen base of the Sina post lists (an account's timeline, the home timelines): one
// section of post rows over the pull-up footer, the posts (statuesArr), their row pictures asked
// of the URL data cache by row index (StatusRowPictures), row heights from the subclass's
// formula, and the full-screen viewer a picture tap opens on the large picture. A row index
// that is not a row of the list (in a height, a picture tap) does nothing; a subclass may also
// say so on the console (isRow). The viewer and the cells hold the screen weakly. Main thread
// only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/widgets/ImageBrowserDelegate.h"
#include "microblog/common/PullRefreshTableViewController.h"
#include "microblog/sina/SinaPictureViewer.h"
#include "microblog/sina/StatusCellDelegate.h"
#include "microblog/sina/StatusRowPictures.h"

namespace microblog {

class Status;

class StatusListViewController : public PullRefreshTableViewController,
                                 public StatusCellDelegate,
                                 public core::ImageBrowserDelegate {
  public:
    // The height of `text` in the 14-point system font within width - 16, plus 44.
    static double cellHeight(const std::string& text, double width);

    int numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    // A row of the list: rowHeight(); any other: 1.
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

    void cellImageDidTaped(StatusCell& cell, const platform::ImagePtr& image) override;
    void browserDidGetOriginImage(const platform::Dictionary& answer) override;

    const std::vector<std::shared_ptr<Status>>& statuesArr() const { return statuesArr_; }
    const std::map<int, platform::Value>& imageDictionary() const { return pictures_.pictures(); }
    const std::shared_ptr<core::ImageBrowser>& browserView() const { return viewer_.browserView(); }

  protected:
    // With `withAvatars` the rows also ask for their authors' avatars.
    explicit StatusListViewController(bool withAvatars, std::string layoutName = {});

    // The height of a row showing `status`.
    virtual double statusRowHeight(const Status& status) const = 0;
    // Whether `row` is a row of the list; `what` names the asking operation.
    virtual bool isRow(int row, const char* what) const;

    std::vector<std::shared_ptr<Status>> statuesArr_;
    StatusRowPictures pictures_;
    SinaPictureViewer viewer_;
};

}  // namespace microblog
