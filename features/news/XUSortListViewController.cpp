/*
 * Drives a paged news table from a tab strip and up to two chained requests. A load starts in
 * viewDidLoad or didClick: the first tab asks for the banner rows and newsTopdoFinished goes on to
 * the list, while the other tabs ask for the list at once. Both ways end in doFinished, which
 * swaps the rows and lays the table out. Between tap and answer two fields differ: countS_ names
 * the tab tapped, shownChannel_ the one whose rows are still shown and paged.
 */
#include "features/news/XUSortListViewController.h"

#include "core/models/QKnewsListModel.h"
#include "core/models/QKnewsTopModel.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/SearchBarButton.h"
#include "core/ui/kit/ServerDate.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/kit/rows/NewsRow.h"
#include "core/ui/widgets/MenuScrollview.h"
#include "core/ui/widgets/TopScrollView.h"
#include "features/news/QKnewsDetailViewController.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace features {

using platform::Color;
using platform::Rect;

core::ListPaging XUSortListViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::Offset, 0,
                                core::ListPaging::Advance::BeforeFetch);
}

core::ListLook XUSortListViewController::look() {
    return core::ListLook::of(core::NewsRow::kHeight, platform::TableViewCellSeparatorStyle::None);
}

// The position of a title is its channel number, and didClick, topicOfChannel and the switch in
// loadTheView count on this order.
XUSortListViewController::XUSortListViewController()
    : DistrictListViewController(pagingConvention(), look()),
      arr_title_{"头条", "区内要闻", "公告公示", "部门动态"} {}

// Channels 1 and 3 use their tab title as the topic and channel 2 has its own server name. Any
// other number, 0 included, falls back to arr_title_[1], so channels 0 and 1 both list "区内要闻".
std::string XUSortListViewController::topicOfChannel(int channel) const {
    if (channel == 2)
        return kAnnouncementTopic;
    if (channel == 1 || channel == 3)
        return arr_title_[static_cast<std::size_t>(channel)];
    return arr_title_[1];
}

// Uses the same topic as askList, so the pages appended later continue the list that the first
// page began.
std::string XUSortListViewController::listAddressOfChannel(int channel) const {
    return core::QKnewsListModel::address(topicOfChannel(channel));
}

// --- title bar ------------------------------------------------------------------------------

void XUSortListViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "新闻中心");

    searchButton_ = core::showSearchBarButton(
        std::static_pointer_cast<XUSortListViewController>(shared_from_this()),
        &XUSortListViewController::goTodetailPage);
}

void XUSortListViewController::goTodetailPage(platform::Button&) {
    QKsearchNewsViewController::pushNewForm(*this);
}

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
    // The strip gets a weak pointer, as does the banner below: this screen owns both, and a strong
    // pointer back would be an ownership cycle.
    topScrollView_->setTopScrolldelegate(std::weak_ptr<core::TopScrollViewDelegate>(self));
    root->addSubview(topScrollView_);

    vw_bg_ = std::make_shared<platform::View>(Rect{0, 35, 320, height - 20});
    vw_bg_->setBackgroundColor(Color::whiteColor());
    root->addSubview(vw_bg_);

    // Set before the first request goes out, because doFinished reads countS_ to choose the layout
    // and to set shownChannel_.
    countS_ = 0;
    shownChannel_ = 0;
    resetPageCounter();

    MenuScrollvi_ = std::make_shared<core::MenuScrollview>(Rect{0, 0, 320, 140});
    MenuScrollvi_->setMenuScrollDelegate(std::weak_ptr<core::MenuButtonClickedDelegate>(self));
    vw_bg_->addSubview(MenuScrollvi_);

    vw_bg_->addSubview(makeTable({0, 135, 320, height - 150}));

    core::showWaitView(root);
    askTopNews();
}

// Wraps a member function as the handler for answers of the current round. The second handler
// serves answers whose round is over: it ignores their content and removes the overlay.
template <class Answer>
std::shared_ptr<core::AnswerRelay> XUSortListViewController::receiverFor(Answer answer) {
    // The rounds live in this screen, so `this` stands whenever a handler runs.
    return rounds_.receiver(
        [this, answer](const platform::Value& code, const platform::Value& message,
                       const platform::Value& data) { (this->*answer)(code, message, data); },
        [this](const platform::Value&, const platform::Value&, const platform::Value&) {
            core::removeWaitView(view());
        });
}

void XUSortListViewController::askTopNews() {
    core::QKnewsTopModel::requestFirstPage(
        receiverFor(&XUSortListViewController::newsTopdoFinished));
}

void XUSortListViewController::askList(int channel) {
    core::QKnewsListModel::requestFirstPage(receiverFor(&XUSortListViewController::doFinished),
                                            topicOfChannel(channel));
}

// --- answers --------------------------------------------------------------------------------

void XUSortListViewController::newsTopdoFinished(const platform::Value& code,
                                                 const platform::Value&,
                                                 const platform::Value& data) {
    // Without an answer the chain stops here, so the overlay has to come down now; on success it
    // stays up until doFinished removes it.
    if (!core::broughtAnswer(code)) {
        core::removeWaitView(view());
        return;
    }
    platform::List rows = core::rowDictionaries(data);
    arr_scrollContent_.insert(arr_scrollContent_.end(), rows.begin(), rows.end());
    MenuScrollvi_->refresh(arr_scrollContent_);
    // Asks with channel 1, which has the same topic as channel 0, while countS_ stays 0. The
    // receiver is made in the round still current, so a later tap supersedes this list request
    // too.
    askList(1);
}

void XUSortListViewController::doFinished(const platform::Value& code, const platform::Value&,
                                          const platform::Value& data) {
    if (!core::broughtAnswer(code)) {
        core::removeWaitView(view());
        return;
    }
    platform::List rows = core::rowDictionaries(data);
    // An answer with no rows still counts: the alert shows and the table is emptied, unlike the
    // case above, which keeps the old rows.
    if (rows.empty())
        core::showAlertMessage("没有传进信息");
    core::removeWaitView(view());
    core::NewsRow::prepareTexts(rows);
    mutableRows() = std::move(rows);
    // From now on the table shows the channel tapped: its next pages, from its first.
    shownChannel_ = countS_;
    // A counter kept from the old list would make the next pull-up skip pages of the new one.
    resetPageCounter();
    loadTheView();
}

void XUSortListViewController::appendPageRows(const platform::List& pageRows) {
    core::NewsRow::prepareTexts(pageRows);
    DistrictListViewController::appendPageRows(pageRows);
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
    // The 170 taken off is the tab strip's 35 plus the 135 above the table. In a view 480 high the
    // table is 310 high and ends at 35 + 135 + 310 = 480, the bottom edge.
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

std::shared_ptr<platform::TableViewCell> XUSortListViewController::cellForRow(
    const platform::Value& row, int) {
    return core::NewsRow::cell(row);
}

std::shared_ptr<platform::TableViewCell> XUSortListViewController::cellForMissingRow(int) {
    core::showAlertMessage("beyond");
    // With no rows there is no first row to repeat, so a plain cell is returned instead.
    return rows().empty() ? makeRowCell() : core::NewsRow::cell(rows().front());
}

void XUSortListViewController::didSelectRow(const platform::Value& row, int) {
    std::string time = "供销部门: " + row["dept"].text() +
                       "  发布日期: " + core::shownDateFromServerDate(row["newstime"].text());
    openDetail(row["url"].text(), row["newstitle"].text(), time);
}

void XUSortListViewController::menubuttonclickedwithIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= arr_scrollContent_.size())
        return;
    const platform::Value& row = arr_scrollContent_[static_cast<std::size_t>(index)];
    // Banner rows keep their title under "newstoptitle" and pass their time as it came, where list
    // rows use "newstitle" and a line built from department and converted date.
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
    // shownChannel_ is left alone until the list comes, so if the request fails, paging goes on in
    // the old channel.
    countS_ = index;
    core::showWaitView(view());
    // The round must begin before the request below, whose receiver would otherwise belong to the
    // old one. Dropping the pending page keeps rows of the old channel from being appended to the
    // new list.
    rounds_.beginRound();
    dropPendingPage();
    if (index == 0)
        askTopNews();
    else
        askList(index);
}

}  // namespace features
