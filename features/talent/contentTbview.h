#pragma once
// The table of one company's vacancies: its own data source and delegate over its own copy of
// the rows, one vacancy row (65 points) each, white, no separators. A tapped row is posted on
// the default notification centre as "contentTbviewSelect", sent by the table, with the user
// information {"count": the row number as decimal text}. Main thread only.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace features {

class contentTbview final : public platform::TableView,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
  public:
    static constexpr const char* kSelectNotification = "contentTbviewSelect";

    // The platform's plain table; nothing else.
    explicit contentTbview(const platform::Rect& frame);

    // initWithFrame:WithContent: a copy of `rows`, then buildTableView.
    static std::shared_ptr<contentTbview> initWithFrame(const platform::Rect& frame,
                                                        platform::List rows);
    void buildTableView();

    const platform::List& arr_content() const { return arr_content_; }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  private:
    platform::List arr_content_;
};

}  // namespace features
