/*
 * Shows rows as title cells and turns a tap into a pushed article page. A tap goes through
 * didSelectRow() to selectSpecificRow(), which looks the row up by index and asks the subclass's
 * articlePage() for the screen to push.
 */
#include "core/ui/kit/TitleListViewController.h"

#include "core/ui/kit/rows/TitleRow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace core {

void TitleListViewController::buildTableview() {
    view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
}

std::shared_ptr<platform::TableViewCell> TitleListViewController::cellForRow(
    const platform::Value& row, int) {
    return TitleRow::cell(row);
}

std::shared_ptr<platform::TableViewCell> TitleListViewController::cellForMissingRow(int) {
    // An empty list has no front() to take, so a cell from makeRowCell() stands in.
    return rows().empty() ? makeRowCell() : TitleRow::cell(rows().front());
}

void TitleListViewController::didSelectRow(const platform::Value&, int index) {
    selectSpecificRow(index);
}

void TitleListViewController::selectSpecificRow(int index) {
    const platform::Value* row = rowAt(index);
    if (!row)
        return;
    auto page = articlePage(row->dictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

}  // namespace core
