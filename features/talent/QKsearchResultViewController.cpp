/*
 * Starts from rows handed over by its creator and appends pages to them. The constructor stores
 * the rows, so viewDidLoad can build the table at once without a request. For further pages
 * nextPageListAddress reads the search from the user defaults at each call, as this object keeps
 * no copy of the type or keyword.
 */
#include "features/talent/QKsearchResultViewController.h"

#include "core/models/QKsearchJobModel.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/talent/JobRow.h"
#include "features/talent/QKJobDetailViewController.h"
#include "features/talent/QKsearchJobViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TableView.h"

namespace features {

core::ListPaging QKsearchResultViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::Offset, 1,
                                core::ListPaging::Advance::WithRows);
}

core::ListLook QKsearchResultViewController::look() {
    return core::ListLook::of(JobRow::kHeight);
}

QKsearchResultViewController::QKsearchResultViewController(const platform::List& rows)
    : DistrictListViewController(pagingConvention(), look(), core::ListHeaderTexts::english()) {
    mutableRows() = core::rowDictionaries(platform::Value(rows));
}

// A key that was never stored counts as an empty text.
std::string QKsearchResultViewController::nextPageListAddress() const {
    auto defaults = platform::UserDefaults::standardUserDefaults();
    return core::QKsearchJobModel::address(
        defaults->stringForKey(QKsearchJobViewController::kStyleOfSearchKey).value_or(""),
        defaults->stringForKey(QKsearchJobViewController::kKeyWordKey).value_or(""));
}

void QKsearchResultViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    view()->setBackgroundColor(platform::Color::whiteColor());
    titleLabel_ = core::showPushedTitleBar(*this, "企业招聘").title;
}

void QKsearchResultViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    // The rows handed over count as block 0, so the counter starts at 1 and the first load-more
    // asks PageStart 10.
    resetPageCounter();
    buildTableView();
}

void QKsearchResultViewController::buildTableView() {
    // In a view 460 high the table is 410 high and runs from 5 to 415, which leaves 45 free below
    // it.
    view()->addSubview(makeTable({0, 5, 320, view()->bounds().height() - 50}));
}

std::shared_ptr<platform::TableViewCell> QKsearchResultViewController::cellForRow(
    const platform::Value& row, int) {
    auto cell = JobRow::cell(row);
    cell->setUserInteractionEnabled(true);
    return cell;
}

void QKsearchResultViewController::didSelectRow(const platform::Value& row, int) {
    QKJobDetailViewController::pushForRow(*this, row);
}

}  // namespace features
