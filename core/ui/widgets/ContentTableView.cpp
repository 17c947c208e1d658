/*
 * Makes a table its own data source and delegate and supplies plain rows for it. setUp is a static
 * step run on a finished table, because the table must already have a shared owner before weak
 * references to it can be formed.
 */
#include "core/ui/widgets/ContentTableView.h"

namespace core {

ContentTableView::ContentTableView(const platform::Rect& frame)
    : platform::TableView(frame, platform::TableViewStyle::Plain) {}

ContentTableView::~ContentTableView() = default;

void ContentTableView::setUp(const std::shared_ptr<ContentTableView>& table, platform::List items) {
    // Both references are weak, so the table does not keep itself alive by being its own source
    // and delegate.
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(table));
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(table));
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(platform::Color::whiteColor());
    table->arr_TbContent_ = std::move(items);
}

std::shared_ptr<platform::TableViewCell> ContentTableView::newRowView() {
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                          kReuseIdentifier);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace core
