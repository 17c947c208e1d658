/*
 * Shows hits that were already received and pages on from them. The constructor fills the rows
 * before the view exists, so viewDidLoad sends no first request: it resets the page counter and
 * adds the table. For later pages the list base takes its address from requestStr_, and cellForRow
 * draws each row. A selected row goes by its index to selectSpecificRow, which looks it up and
 * pushes the hit page.
 */
#include "features/search/QKsearchListViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "features/search/QKsearchNewsResultViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace features {

// The hits given to the constructor count as page 1, so paging starts at 2. If page 2 brings no
// rows, the next attempt asks for 2 again.
core::ListPaging QKsearchListViewController::pagingConvention() {
    core::ListPaging paging = core::ListPaging::of(core::ListPaging::Start::PageIndex, 2,
                                                   core::ListPaging::Advance::WithRows);
    paging.fetch = core::ListPaging::Fetch::Asynchronous;
    return paging;
}

core::ListLook QKsearchListViewController::look() {
    return core::ListLook::of(core::NewsRow::kHeight, platform::TableViewCellSeparatorStyle::None);
}

core::NewsRow::Keys QKsearchListViewController::rowKeys() {
    return {.title = "title", .abstract = "newsabstract", .date = "date", .picture = "newspath"};
}

core::NewsRow::Layout QKsearchListViewController::rowLayout() {
    core::NewsRow::Layout layout;
    // As tall as a new row view and half again (44 + 22).
    layout.backing = {10, 3, 280, 66};
    layout.textWidth = 180;
    layout.dateFontSize = 10;
    // The thumbnail has to fit the backing: 195 + 80 = 275 of 280 across, and 5 + 56 = 61 of 66
    // down.
    layout.thumbnail = {195, 5, 80, 56};
    layout.thumbnailOnBacking = true;
    layout.disclosureIndicator = true;
    return layout;
}

// pagingConvention and look are static, so they can be called here before the base is constructed.
QKsearchListViewController::QKsearchListViewController(const platform::List& hits, std::string url)
    : DistrictListViewController(pagingConvention(), look()), requestStr_(std::move(url)) {
    mutableRows() = core::rowDictionaries(platform::Value(hits));
}

void QKsearchListViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    // Set on each appearance, so the title is put back when a hit page is popped.
    titleLabel_ = core::showPushedTitleBar(*this, "新闻").title;
}

void QKsearchListViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKsearchListViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    resetPageCounter();
    buildTableview();
}

void QKsearchListViewController::buildTableview() {
    view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
}

std::shared_ptr<platform::TableViewCell> QKsearchListViewController::cellForRow(
    const platform::Value& row, int) {
    return core::NewsRow::cell(row, rowKeys(), rowLayout());
}

void QKsearchListViewController::didSelectRow(const platform::Value&, int index) {
    selectSpecificRow(index);
}

void QKsearchListViewController::selectSpecificRow(int index) {
    const platform::Value* row = rowAt(index);
    if (!row)
        return;
    auto page = std::make_shared<QKsearchNewsResultViewController>(row->dictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

}  // namespace features
