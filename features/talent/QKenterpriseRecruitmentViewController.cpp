/*
 * Feeds one vacancy list from two sources: the first page is asked for in viewDidLoad and answered
 * in doFinished, while later pages take their address from nextPageListAddress and enter through
 * appendPageRows. Both paths run JobRow::prepareTexts over the new rows before the table shows
 * them. The page counter links the two: it stays at 0 until a first answer arrives and moves to
 * the paging start after that.
 */
#include "features/talent/QKenterpriseRecruitmentViewController.h"

#include "core/models/QKtalentServiceModel.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/SearchBarButton.h"
#include "core/ui/kit/WaitView.h"
#include "features/talent/JobRow.h"
#include "features/talent/QKJobDetailViewController.h"
#include "features/talent/QKsearchJobViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace features {

namespace {
// The counter before a first answer: the next pull asks PageStart 0.
constexpr int kNoFirstPage = 0;
}  // namespace

// The first answer fills block 0, so paging starts at block 1: 1 times ten rows gives PageStart
// 10. WithRows keeps the counter where it is after a page without rows, so the next pull asks for
// the same block again.
core::ListPaging QKenterpriseRecruitmentViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::Offset, 1,
                                core::ListPaging::Advance::WithRows);
}

core::ListLook QKenterpriseRecruitmentViewController::look() {
    return core::ListLook::of(JobRow::kHeight, platform::TableViewCellSeparatorStyle::None);
}

QKenterpriseRecruitmentViewController::QKenterpriseRecruitmentViewController()
    : DistrictListViewController(pagingConvention(), look()) {}

std::string QKenterpriseRecruitmentViewController::nextPageListAddress() const {
    return core::QKtalentServiceModel::address();
}

void QKenterpriseRecruitmentViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "企业招聘").title;

    searchButton_ = core::showSearchBarButton(
        std::static_pointer_cast<QKenterpriseRecruitmentViewController>(shared_from_this()),
        &QKenterpriseRecruitmentViewController::goTodetailPage);
}

void QKenterpriseRecruitmentViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    // Set before the request goes out, so that a failed request leaves the counter at block 0.
    setPageCounter(kNoFirstPage);
    core::showWaitView(view());
    core::QKtalentServiceModel::requestFirstPage(
        std::static_pointer_cast<QKenterpriseRecruitmentViewController>(shared_from_this()));
}

void QKenterpriseRecruitmentViewController::doFinished(const platform::Value& code,
                                                       const platform::Value&,
                                                       const platform::Value& data) {
    // Removed before the code is looked at, otherwise a failed request would leave the overlay on
    // the screen.
    core::removeWaitView(view());
    // A request that brought no answer leaves the list empty and still at its first page, so
    // that a pull asks for it.
    if (core::broughtAnswer(code)) {
        setRowsFromData(data);
        // Works on the stored rows, so it has to follow setRowsFromData and come before the table
        // is built.
        JobRow::prepareTexts(rows());
        resetPageCounter();
    }
    // Runs after a failed request too, because the pull that repeats it needs a table to pull on.
    buildTableView();
}

void QKenterpriseRecruitmentViewController::appendPageRows(const platform::List& pageRows) {
    JobRow::prepareTexts(pageRows);
    DistrictListViewController::appendPageRows(pageRows);
}

void QKenterpriseRecruitmentViewController::buildTableView() {
    // A table that already exists is reloaded, so a further answer does not lay a second table
    // over the first.
    if (tableView()) {
        tableView()->reloadData();
        return;
    }
    view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
}

std::shared_ptr<platform::TableViewCell> QKenterpriseRecruitmentViewController::cellForRow(
    const platform::Value& row, int) {
    return JobRow::cell(row);
}

void QKenterpriseRecruitmentViewController::didSelectRow(const platform::Value& row, int) {
    platform::console(row["id"].text());
    QKJobDetailViewController::pushForRow(*this, row);
}

void QKenterpriseRecruitmentViewController::goTodetailPage() {
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<QKsearchJobViewController>(), true);
}

}  // namespace features
