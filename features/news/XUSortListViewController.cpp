#include "features/news/XUSortListViewController.h"

#include <cstdio>

#include "core/models/QKnewsListModel.h"
#include "core/models/QKnewsTopModel.h"
#include "core/net/DistrictUrl.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/widgets/MenuScrollview.h"
#include "core/ui/kit/ServerDate.h"
#include "core/ui/widgets/TopScrollView.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/widgets/UrlImageView.h"
#include "core/ui/kit/WaitView.h"
#include "features/news/QKnewsDetailViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace features {

using platform::Color;
using platform::Rect;

core::ListPaging XUSortListViewController::pagingConvention() {
    core::ListPaging paging;
    paging.start = core::ListPaging::Start::Offset;
    paging.firstCounter = 0;
    paging.advance = core::ListPaging::Advance::BeforeFetch;
    return paging;
}

XUSortListViewController::XUSortListViewController()
    : DistrictListViewController(pagingConvention()),
      arr_title_{"头条", "区内要闻", "公告公示", "部门动态"} {}

std::string XUSortListViewController::topNewsAddress() {
    return core::districtQueryUrl("newstop.ashx", "newstop").addQuery("x", "480").text();
}

std::string XUSortListViewController::channelListAddress(const std::string& topic) {
    return core::districtQueryUrl("newscenter.ashx", "newscenter")
        .addQuery("topTiltle", topic)
        .addQuery("x", "100")
        .text();
}

std::string XUSortListViewController::listAddressOfChannel(int channel) const {
    if (channel == 2)
        return channelListAddress(kAnnouncementTopic);
    if (channel == 1 || channel == 3)
        return channelListAddress(arr_title_[channel]);
    return channelListAddress(arr_title_[1]);  // the headlines list the district news
}

// --- title bar ------------------------------------------------------------------------------

void XUSortListViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "新闻中心");

    searchButton_ = std::make_shared<platform::Button>(Rect{0, 0, 55, 40});
    searchButton_->setImage(platform::Image::imageNamed("search_btn.png"),
                            platform::ControlState::Normal);
    searchButton_->setBackgroundColor(Color::clear());
    auto self = std::static_pointer_cast<XUSortListViewController>(shared_from_this());
    searchButton_->addTarget(self, &XUSortListViewController::goTodetailPage,
                             platform::ControlEvents::TouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withCustomView(searchButton_));
}

void XUSortListViewController::goTodetailPage(platform::Button&) {}

void XUSortListViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// --- building -------------------------------------------------------------------------------

void XUSortListViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(Color::whiteColor());
    double height = root->bounds().height();
    auto self = std::static_pointer_cast<XUSortListViewController>(shared_from_this());

    arr_scrollContent_.clear();
    topScrollView_ = core::TopScrollView::initWithFrame(
        {0, 0, 320, 35}, std::vector<std::string>(arr_title_.begin(), arr_title_.end()));
    topScrollView_->setTopScrolldelegate(std::weak_ptr<core::TopScrollViewDelegate>(self));
    root->addSubview(topScrollView_);

    vw_bg_ = std::make_shared<platform::View>(Rect{0, 35, 320, height - 20});
    vw_bg_->setBackgroundColor(Color::whiteColor());
    root->addSubview(vw_bg_);

    countS_ = 0;
    resetPageCounter();

    MenuScrollvi_ = std::make_shared<core::MenuScrollview>(Rect{0, 0, 320, 140});
    MenuScrollvi_->setMenuScrollDelegate(std::weak_ptr<core::MenuButtonClickedDelegate>(self));
    vw_bg_->addSubview(MenuScrollvi_);

    auto table = std::make_shared<platform::TableView>(Rect{0, 135, 320, height - 150},
                                                       platform::TableViewStyle::Plain);
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    setTableView(table);
    setupHeaderAndFooterViews();
    vw_bg_->addSubview(table);

    core::showWaitView(root);
    askTopNews();
}

void XUSortListViewController::askTopNews() {
    auto self = std::static_pointer_cast<XUSortListViewController>(shared_from_this());
    core::QKnewsTopModel::instance()->requestForData(0, platform::Value(), platform::Value(),
                                                     topNewsAddress(), self);
}

void XUSortListViewController::askList(const std::string& address) {
    auto self = std::static_pointer_cast<XUSortListViewController>(shared_from_this());
    core::QKnewsListModel::instance()->requestForData(0, platform::Value(), platform::Value(),
                                                      address, self);
}

// --- answers --------------------------------------------------------------------------------

void XUSortListViewController::newsTopdoFinished(const platform::Value&, const platform::Value&,
                                                 const platform::Value& data) {
    platform::List rows = core::rowDictionaries(data);
    arr_scrollContent_.insert(arr_scrollContent_.end(), rows.begin(), rows.end());
    MenuScrollvi_->refresh(arr_scrollContent_);
    askList(channelListAddress(arr_title_[1]));
}

void XUSortListViewController::doFinished(const platform::Value&, const platform::Value&,
                                          const platform::Value& data) {
    platform::List rows = core::rowDictionaries(data);
    if (rows.empty())
        core::showAlertMessage("没有传进信息");
    core::removeWaitView(view());
    mutableRows() = std::move(rows);
    loadTheView();
}

// --- layout ---------------------------------------------------------------------------------

void XUSortListViewController::loadTheView() {
    switch (countS_) {
        case 1:
            buildContentTypeb();
            break;
        case 2:
            buildContentTypec();
            break;
        case 3:
            buildContentTyped();
            break;
        default:
            buildContentTypea();
            break;
    }
    if (tableView())
        tableView()->reloadData();
}

void XUSortListViewController::layOut(bool bannerHidden, const Rect& tableFrame) {
    MenuScrollvi_->setHidden(bannerHidden);
    if (tableView())
        tableView()->setFrame(tableFrame);
}

void XUSortListViewController::buildContentType() {
    buildContentTypea();
}

void XUSortListViewController::buildContentTypea() {
    layOut(false, {0, 135, 320, view()->bounds().height() - 170});
}

void XUSortListViewController::buildContentTypeb() {
    layOut(false, {0, 0, 320, view()->bounds().height()});
}

void XUSortListViewController::buildContentTypec() {
    layOut(false, {0, 0, 320, view()->bounds().height() - 30});
}

void XUSortListViewController::buildContentTyped() {
    layOut(true, {0, 0, 320, view()->bounds().height() - 30});
}

// --- table ----------------------------------------------------------------------------------

int XUSortListViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(rows().size());
}

double XUSortListViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                  const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::TableViewCell> XUSortListViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    auto cell = makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    std::size_t index = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || index >= rows().size()) {
        core::showAlertMessage("beyond");
        index = 0;
    }
    if (rows().empty())
        return cell;
    const platform::Value& row = rows()[index];

    auto background = std::make_shared<platform::ImageView>(Rect{10, 3, 300, 66});
    background->setImage(platform::Image::imageNamed("whiteground3.png"));
    cell->contentView()->addSubview(background);

    auto title = core::createLabel({10, 5, 200, 14}, row["newstitle"].text(), 14, Color::black());
    background->addSubview(title);

    auto abstract = std::make_shared<platform::Label>(Rect{10, 23, 200, 20});
    abstract->setText(row["newsabstract"].text());
    abstract->setTextColor(Color::darkGray());
    abstract->setFont(platform::Font::fontWithName("Helvetica", 11));
    abstract->setTextAlignment(platform::TextAlignment::Left);
    abstract->setNumberOfLines(2);
    abstract->setBackgroundColor(Color::clear());
    abstract->sizeToFit();
    char fitted[32];
    std::snprintf(fitted, sizeof fitted, "%f", abstract->frame().height());
    platform::console(fitted);
    background->addSubview(abstract);

    auto date = core::createLabel(
        {10, 50, 200, 15}, core::shownDateFromServerDate(row["newstime"].text()), 9, Color::gray());
    background->addSubview(date);

    auto thumbnail = std::make_shared<core::UrlImageView>(Rect{220, 7, 86, 58});
    thumbnail->setImageWithURL(core::escapedUrlWithString(row["newspath"].text()),
                               platform::Image::imageNamed("acquiescent_pic.png"));
    cell->contentView()->addSubview(thumbnail);
    return cell;
}

void XUSortListViewController::tableViewDidSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows().size())
        return;
    const platform::Value& row = rows()[static_cast<std::size_t>(indexPath.row)];
    std::string time = "供销部门: " + row["dept"].text() +
                       "  发布日期: " + core::shownDateFromServerDate(row["newstime"].text());
    openDetail(row["url"].text(), row["newstitle"].text(), time);
}

void XUSortListViewController::menubuttonclickedwithIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= arr_scrollContent_.size())
        return;
    const platform::Value& row = arr_scrollContent_[static_cast<std::size_t>(index)];
    openDetail(row["url"].text(), row["newstoptitle"].text(), row["newstime"].text());
}

void XUSortListViewController::openDetail(const std::string& url, const std::string& title,
                                          const std::string& time) {
    platform::console(url);
    auto page = std::make_shared<QKnewsDetailViewController>(url);
    page->setTitleText(title);
    page->setTitleTime(time);
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

// --- channels -------------------------------------------------------------------------------

void XUSortListViewController::didClick(int index) {
    if (index < 0 || index >= kChannelCount)
        return;
    countS_ = index;
    core::showWaitView(view());
    if (index == 0)
        askTopNews();
    else
        askList(listAddressOfChannel(index));
    resetPageCounter();
}

}  // namespace features
