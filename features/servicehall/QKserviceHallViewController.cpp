#include "features/servicehall/QKserviceHallViewController.h"

#include "core/models/QKserviceHallModel.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/kit/rows/TitleRow.h"
#include "features/servicehall/QKserviceHallDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace features {

core::ListPaging QKserviceHallViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::PageIndex, 2,
                                core::ListPaging::Advance::WithRows);
}

core::ListLook QKserviceHallViewController::look() {
    return core::ListLook::of(core::TitleRow::kHeight);
}

QKserviceHallViewController::QKserviceHallViewController()
    : DistrictListViewController(pagingConvention(), look()) {}

std::string QKserviceHallViewController::nextPageListAddress() const {
    return core::QKserviceHallModel::address();
}

void QKserviceHallViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "服务大厅");
    titleLabel_->setHighlighted(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void QKserviceHallViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    resetPageCounter();
    core::showWaitView(view());
    core::QKserviceHallModel::requestFirstPage(
        std::static_pointer_cast<QKserviceHallViewController>(shared_from_this()));
}

void QKserviceHallViewController::doFinished(const platform::Value& code, const platform::Value&,
                                             const platform::Value& data) {
    core::removeWaitView(view());
    if (!core::broughtAnswer(code))
        return;  // no answer: no list is built as if it had come empty
    setRowsFromData(data);
    buildTableview();
}

void QKserviceHallViewController::buildTableview() {
    view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
}

std::shared_ptr<platform::TableViewCell> QKserviceHallViewController::cellForRow(
    const platform::Value& row, int) {
    return core::TitleRow::cell(row);
}

std::shared_ptr<platform::TableViewCell> QKserviceHallViewController::cellForMissingRow(int) {
    return rows().empty() ? makeRowCell() : core::TitleRow::cell(rows().front());
}

void QKserviceHallViewController::didSelectRow(const platform::Value&, int index) {
    selectSpecificRow(index);
}

void QKserviceHallViewController::selectSpecificRow(int index) {
    const platform::Value* row = rowAt(index);
    if (!row)
        return;
    auto page = std::make_shared<QKserviceHallDetailViewController>(row->dictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

}  // namespace features
