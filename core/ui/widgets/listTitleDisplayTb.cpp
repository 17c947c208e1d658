/*
 * Serves a table of titles from the item list it holds, acting as its own data source and
 * delegate, and passes taps on to an outside delegate. The factory does the wiring, so a table
 * made with the constructor alone has no source of rows.
 */
#include "core/ui/widgets/listTitleDisplayTb.h"

#include "core/ui/kit/rows/TitleRow.h"
#include "platform/ui/TableViewCell.h"

namespace core {

listTitleDisplayTb::listTitleDisplayTb(const platform::Rect& frame)
    : platform::TableView(frame, platform::TableViewStyle::Plain) {}

listTitleDisplayTb::~listTitleDisplayTb() = default;

std::shared_ptr<listTitleDisplayTb> listTitleDisplayTb::initwithFrame(const platform::Rect& frame,
                                                                      platform::List items) {
    auto table = std::make_shared<listTitleDisplayTb>(frame);
    // The table refers to itself weakly, since a strong pointer would keep it alive for good. This
    // needs an owning shared_ptr, which does not exist yet inside the constructor.
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(table));
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(table));
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(platform::Color::whiteColor());
    table->arr_TbContent_ = std::move(items);
    return table;
}

int listTitleDisplayTb::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arr_TbContent_.size());
}

std::shared_ptr<platform::TableViewCell> listTitleDisplayTb::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    // An index outside the items shows the first one.
    std::size_t row = indexPath.row >= 0 ? static_cast<std::size_t>(indexPath.row) : 0;
    // With 3 items, row 5 falls back to row 0, as a negative row already did above. An empty list
    // has no row 0 either, hence the nil below.
    if (row >= arr_TbContent_.size())
        row = 0;
    return TitleRow::cell(arr_TbContent_.empty() ? platform::Value::nil() : arr_TbContent_[row]);
}

double listTitleDisplayTb::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath&) {
    return kRowHeight;
}

void listTitleDisplayTb::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                          const platform::IndexPath& indexPath) {
    // Unlike the row builder, a tap does not fall back to the first item: a row outside the list
    // is dropped, so the delegate gets only indexes valid at that moment.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(arr_TbContent_.size()))
        return;
    auto keep = weak_from_this().lock();  // the delegate may let the table go
    if (auto delegate = delegate_.lock())
        delegate->ListTitleTbSelectSpecificRow(indexPath.row);
}

}  // namespace core
