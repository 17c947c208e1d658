#include "features/servicehall/QKserviceHallViewController.h"

#include "core/models/QKserviceHallModel.h"
#include "core/net/DistrictUrl.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "features/servicehall/QKserviceHallDetailViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace features {

using platform::Color;
using platform::Rect;

core::ListPaging QKserviceHallViewController::pagingConvention() {
    core::ListPaging paging;
    paging.start = core::ListPaging::Start::PageIndex;
    paging.firstCounter = 2;
    paging.advance = core::ListPaging::Advance::WithRows;
    return paging;
}

QKserviceHallViewController::QKserviceHallViewController()
    : DistrictListViewController(pagingConvention()) {}

std::string QKserviceHallViewController::listAddress() {
    return core::districtQueryUrl("Publiclist.ashx", "Publiclist")
        .addQuery("id", "服务大厅")
        .text();
}

void QKserviceHallViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "服务大厅");
    titleLabel_->setHighlighted(true);
    view()->setBackgroundColor(Color::whiteColor());
}

void QKserviceHallViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    resetPageCounter();
    core::showWaitView(view());
    auto self = std::static_pointer_cast<QKserviceHallViewController>(shared_from_this());
    core::QKserviceHallModel::instance()->requestForData(0, platform::Value(), platform::Value(),
                                                         listAddress(), self);
}

void QKserviceHallViewController::doFinished(const platform::Value&, const platform::Value&,
                                             const platform::Value& data) {
    core::removeWaitView(view());
    setRowsFromData(data);
    buildTableview();
}

void QKserviceHallViewController::buildTableview() {
    auto table = std::make_shared<platform::TableView>(Rect{0, 0, 320, view()->bounds().height()},
                                                       platform::TableViewStyle::Plain);
    setTableView(table);
    auto self = std::static_pointer_cast<QKserviceHallViewController>(shared_from_this());
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(Color::whiteColor());
    view()->addSubview(table);
    setupHeaderAndFooterViews();
}

int QKserviceHallViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(rows().size());
}

double QKserviceHallViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                     const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::TableViewCell>
QKserviceHallViewController::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath& indexPath) {
    auto cell = makeRowCell();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    if (rows().empty())
        return cell;
    std::size_t row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= rows().size())
        row = 0;

    auto container =
        std::make_shared<platform::ImageView>(Rect{10, 3, 300, cell->frame().height() + 22});
    auto label =
        core::createLabel({10, 15.5, 280, 18}, rows()[row]["title"].text(), 17, Color::black());
    container->addSubview(label);
    cell->contentView()->addSubview(container);
    return cell;
}

void QKserviceHallViewController::tableViewDidSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    selectSpecificRow(indexPath.row);
}

void QKserviceHallViewController::selectSpecificRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows().size())
        return;
    auto page = std::make_shared<QKserviceHallDetailViewController>(rows()[index].dictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

}  // namespace features
