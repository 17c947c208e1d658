#pragma once
// The common ground of the ready-made content tables (album grid, plain list, article body):
// a plain white table without background view that is its own data source and delegate, one
// section over the items in arr_TbContent, and a new default row view for every row asked
// ("SimpleTableIdentifier", no selection highlight). Main thread only.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace core {

class ContentTableView : public platform::TableView,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate {
  public:
    static constexpr const char* kReuseIdentifier = "SimpleTableIdentifier";

    // The platform's plain table; nothing else.
    explicit ContentTableView(const platform::Rect& frame);
    ~ContentTableView() override;

    const platform::List& arr_TbContent() const { return arr_TbContent_; }
    // Takes effect with the next reloadData.
    void setArr_TbContent(platform::List items) { arr_TbContent_ = std::move(items); }
    const platform::Rect& tbframe() const { return tbframe_; }

  protected:
    // The common set-up of `table` over `items`.
    static void setUp(const std::shared_ptr<ContentTableView>& table, platform::List items);
    // A new default row view without selection highlight.
    static std::shared_ptr<platform::TableViewCell> newRowView();

  private:
    platform::Rect tbframe_;
    platform::List arr_TbContent_;
};

}  // namespace core
