#pragma once
// A ready-made table that lists items by their "title", one 55-point row each with a
// disclosure indicator, and tells its delegate which row was tapped. It is its own data source
// and delegate, so a screen gives it only a frame, the items and a receiver. Items are
// dictionaries; one without a "title" (or not a dictionary) shows an empty row. Tapped rows
// show no highlight. Main thread only.

#include <memory>

#include "core/ui/kit/rows/TitleRow.h"
#include "core/ui/widgets/ListTitleTbSelectRowDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace core {

class listTitleDisplayTb : public platform::TableView,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
  public:
    static constexpr double kRowHeight = TitleRow::kHeight;
    static constexpr const char* kReuseIdentifier = "SimpleTableIdentifier";

    // The platform's plain table; nothing else.
    explicit listTitleDisplayTb(const platform::Rect& frame);
    ~listTitleDisplayTb() override;

    // A plain white table without background view, its own data source and delegate, listing
    // `items`.
    static std::shared_ptr<listTitleDisplayTb> initwithFrame(const platform::Rect& frame,
                                                             platform::List items);

    const platform::List& arr_TbContent() const { return arr_TbContent_; }
    // Takes effect with the next reloadData.
    void setArr_TbContent(platform::List items) { arr_TbContent_ = std::move(items); }
    // Not owned.
    std::shared_ptr<ListTitleTbSelectRowDelegate> LtTtbSDelegate() const {
        return delegate_.lock();
    }
    void setLtTtbSDelegate(std::weak_ptr<ListTitleTbSelectRowDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const platform::Rect& tbframe() const { return tbframe_; }

    // Table callbacks.
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  private:
    std::weak_ptr<ListTitleTbSelectRowDelegate> delegate_;
    platform::Rect tbframe_;
    platform::List arr_TbContent_;
};

}  // namespace core
