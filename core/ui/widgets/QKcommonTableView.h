#pragma once
// A ready-made list of plain texts: 70-point rows with a disclosure indicator, each text in the
// system font 18 on a "whiteground.png" backing. A tapped row tells the delegate its index.
// Main thread only.

#include <memory>

#include "core/ui/widgets/ContentTableView.h"
#include "core/ui/widgets/tableSelectRowDelegate.h"

namespace core {

class QKcommonTableView : public ContentTableView {
  public:
    static constexpr double kRowHeight = 70;

    using ContentTableView::ContentTableView;

    // The list over `texts`.
    static std::shared_ptr<QKcommonTableView> initwithFrame(const platform::Rect& frame,
                                                            platform::List texts);

    // Not owned.
    std::shared_ptr<tableSelectRowDelegate> tbSDelegate() const { return delegate_.lock(); }
    void setTbSDelegate(std::weak_ptr<tableSelectRowDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    // A row beyond the texts shows the first text.
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    // Rows outside the texts tell nobody.
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  private:
    std::weak_ptr<tableSelectRowDelegate> delegate_;
};

}  // namespace core
