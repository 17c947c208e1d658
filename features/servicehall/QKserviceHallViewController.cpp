/*
 * Fetches the first page of service items and hands it to the title list it is built on.
 * viewDidLoad resets the page counter, puts up the waiting overlay and sends the request with this
 * controller as receiver. When doFinished gets an answer, it fills the rows and then builds the
 * table. After that the list base asks nextPageListAddress for the address of further pages and
 * articlePage for the page of a row.
 */
#include "features/servicehall/QKserviceHallViewController.h"

#include "core/models/QKserviceHallModel.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/kit/rows/TitleRow.h"
#include "features/servicehall/QKserviceHallDetailViewController.h"
#include "platform/ui/Label.h"

namespace features {

core::ListPaging QKserviceHallViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::PageIndex, 2,
                                core::ListPaging::Advance::WithRows);
}

core::ListLook QKserviceHallViewController::look() {
    return core::ListLook::of(core::TitleRow::kHeight);
}

QKserviceHallViewController::QKserviceHallViewController()
    : TitleListViewController(pagingConvention(), look()) {}

std::string QKserviceHallViewController::nextPageListAddress() const {
    return core::QKserviceHallModel::address();
}

void QKserviceHallViewController::viewWillAppear(bool animated) {
    TitleListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "服务大厅");
    titleLabel_->setHighlighted(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void QKserviceHallViewController::viewDidLoad() {
    TitleListViewController::viewDidLoad();
    resetPageCounter();
    // The overlay goes up before the request, so that doFinished has it to remove however soon the
    // answer comes.
    core::showWaitView(view());
    core::QKserviceHallModel::requestFirstPage(
        std::static_pointer_cast<QKserviceHallViewController>(shared_from_this()));
}

void QKserviceHallViewController::doFinished(const platform::Value& code, const platform::Value&,
                                             const platform::Value& data) {
    // Comes before the check of the code; after it, a failed request would leave the overlay on
    // the page.
    core::removeWaitView(view());
    if (!core::broughtAnswer(code))
        return;  // no answer: no list is built as if it had come empty
    // The rows are set first, so the table is built over data that is already there.
    setRowsFromData(data);
    buildTableview();
}

std::shared_ptr<platform::ViewController> QKserviceHallViewController::articlePage(
    const platform::Dictionary& row) const {
    return std::make_shared<QKserviceHallDetailViewController>(row);
}

}  // namespace features
