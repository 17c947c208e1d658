#pragma once
// The reading list (feature 8, "书香阅读"): books with their covers and titles, ten to a page,
// and a more button under the last row that asks for the next page. Every page comes through
// the reading list model: the first with "pageNum=10&PageStart=1", the next ones with
// "PageStart=2", 3, ... and no "pageNum". A page of fewer than ten rows ends the list; after
// that the more button only says "无更多内容". A request that fails on its way is no page: the
// waiting overlay comes down and the page counter and the end stay as they were, so the more
// button asks for the same page again. A row opens the book's introduction page.
//
// It runs as the root of its feature inside the side-menu container, which gives the left
// button. Main thread only.

#include <memory>

#include "core/models/commonBackDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class TableView;
}  // namespace platform

namespace features {

class QKreadingController final : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public core::commonBackDelegate {
  public:
    static constexpr float kCellHeight = 83;
    static constexpr std::size_t kPageSize = 10;

    // The address of page `page` after the first: "method=bookslist&PageStart=<page>".
    static std::string nextPageAddress(int page);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void buildFootView();
    // The more button's action.
    void doAddAction();
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const platform::List& arrContent() const { return arrContent_; }
    int currentPage() const { return currentPage_; }
    bool contentEnd() const { return contentEnd_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    platform::List arrContent_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Button> moreButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    float cellHeight_ = kCellHeight;
    int currentPage_ = 1;
    bool contentEnd_ = false;
};

}  // namespace features
