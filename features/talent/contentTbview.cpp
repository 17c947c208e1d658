/*
 * A table that serves as its own data source and delegate over a row list set at creation, and
 * that announces a tap instead of opening a screen itself. Create it through initWithFrame: the
 * constructor alone leaves it without rows and unconnected, since buildTableView needs
 * shared_from_this, which works only once a shared_ptr owns the object.
 */
#include "features/talent/contentTbview.h"

#include <string>

#include "core/ui/kit/DistrictListViewController.h"
#include "features/talent/JobRow.h"
#include "platform/foundation/NotificationCenter.h"

namespace features {

contentTbview::contentTbview(const platform::Rect& frame)
    : platform::TableView(frame, platform::TableViewStyle::Plain) {}

std::shared_ptr<contentTbview> contentTbview::initWithFrame(const platform::Rect& frame,
                                                            platform::List rows) {
    auto table = std::make_shared<contentTbview>(frame);
    // Filled before buildTableView connects the data source, so the rows are there for its first
    // question.
    table->arr_content_ = std::move(rows);
    table->buildTableView();
    return table;
}

void contentTbview::buildTableView() {
    auto self = std::static_pointer_cast<contentTbview>(shared_from_this());
    // Weak, because a strong pointer to itself would keep the table alive forever.
    setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    setBackgroundView(nullptr);
    setBackgroundColor(platform::Color::whiteColor());
    setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
}

int contentTbview::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arr_content_.size());
}

double contentTbview::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                       const platform::IndexPath&) {
    return JobRow::kHeight;
}

std::shared_ptr<platform::TableViewCell> contentTbview::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    // An index outside the list gets a plain row cell, as this method must return a cell.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= arr_content_.size())
        return core::DistrictListViewController::makeRowCell();
    return JobRow::cell(arr_content_[static_cast<std::size_t>(indexPath.row)]);
}

void contentTbview::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                     const platform::IndexPath& indexPath) {
    // The index is sent as text, so the third row posts "2"; an observer needs the same rows in
    // the same order to resolve it.
    platform::NotificationCenter::defaultCenter().postWithSender(
        kSelectNotification, this, {},
        platform::Dictionary{{"count", std::to_string(indexPath.row)}});
}

}  // namespace features
