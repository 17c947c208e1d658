/*
 * Shows a paged list of books and loads further pages through a button in the table's footer.
 * viewDidLoad resets the paging state, requests the first page and builds the table; doAddAction
 * requests the following ones. Both kinds of answer arrive in doFinished, which appends the rows,
 * reloads the table and moves the page counter on. The table callbacks read arrContent_, so row n
 * of the table is entry n of that list, and selecting it opens a detail screen.
 */
#include "features/reading/QKreadingController.h"

#include "core/models/QKreadingListModel.h"
#include "core/net/DistrictUrl.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/UrlImageView.h"
#include "features/reading/QKreadingDetailViewController.h"
#include "platform/foundation/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace features {

using platform::Color;
using platform::Rect;

std::string QKreadingController::nextPageAddress(int page) {
    return core::districtQueryUrl("BooksList.ashx", "bookslist")
        .addQuery("PageStart", std::to_string(page))
        .text();
}

void QKreadingController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "书香阅读");
    titleLabel_->setHighlighted(true);
}

void QKreadingController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    // The paging state is reset before the request goes out, because doFinished appends to
    // arrContent_ and counts up from currentPage_.
    cellHeight_ = kCellHeight;
    currentPage_ = 1;
    contentEnd_ = false;
    arrContent_.clear();
    auto self = std::static_pointer_cast<QKreadingController>(shared_from_this());
    core::QKreadingListModel::requestFirstPage(self);

    tableView_ = std::make_shared<platform::TableView>(
        Rect{0, 0, 320, view()->bounds().height() - 44}, platform::TableViewStyle::Plain);
    // Weak pointers, since the controller owns the table and strong ones would form a cycle.
    tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    view()->addSubview(tableView_);
    buildFootView();
    core::showWaitView(view());
}

// Needs tableView_ to exist already, since the footer is attached to it; as the table's footer the
// button scrolls with the rows.
void QKreadingController::buildFootView() {
    auto footer = std::make_shared<platform::View>(Rect{0, 0, 320, 50});
    moreButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    moreButton_->setFrame({20, 8, 280, 35});
    moreButton_->setImage(platform::Image::imageNamed("addMore.png"),
                          platform::ControlState::Normal);
    moreButton_->addTarget(std::static_pointer_cast<QKreadingController>(shared_from_this()),
                           &QKreadingController::doAddAction,
                           platform::ControlEvents::TouchUpInside);
    footer->addSubview(moreButton_);
    tableView_->setTableFooterView(footer);
}

void QKreadingController::doAddAction() {
    if (contentEnd_) {
        core::showAlertMessage("无更多内容");
        return;
    }
    core::showWaitView(view());
    // currentPage_ already names the page to fetch: it starts at 1 and goes up after each answer,
    // so the first tap after page 1 has arrived asks for page 2.
    core::QKreadingListModel::instance()->requestForData(
        0, platform::Value(), platform::Value(), nextPageAddress(currentPage_),
        std::static_pointer_cast<QKreadingController>(shared_from_this()));
}

void QKreadingController::doFinished(const platform::Value& code, const platform::Value&,
                                     const platform::Value& data) {
    // Done before the early return, so a failed request takes its overlay down too.
    core::removeWaitView(view());
    // No answer at all (the request failed on its way, or the answer was no JSON): no page.
    if (code.isNil() && data.isNil())
        return;
    platform::List rows = core::rowDictionaries(data);
    // A short page marks the end. With 23 books the pages bring 10, 10 and 3 rows and the third
    // sets the flag; with 20, the second page is full, so it takes an empty third one to set it.
    if (rows.size() < kPageSize)
        contentEnd_ = true;
    arrContent_.insert(arrContent_.end(), rows.begin(), rows.end());
    if (tableView_)
        tableView_->reloadData();
    ++currentPage_;
}

int QKreadingController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arrContent_.size());
}

double QKreadingController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                             const platform::IndexPath&) {
    return cellHeight_;
}

std::shared_ptr<platform::TableViewCell> QKreadingController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    auto cell = core::DistrictListViewController::makeRowCell();
    cell->textLabel()->setFont(platform::Font::fontWithName("楷体", 6));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // An index outside the list yields the bare cell instead of a read past the end of
    // arrContent_.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= arrContent_.size())
        return cell;
    const platform::Value& row = arrContent_[static_cast<std::size_t>(indexPath.row)];

    auto background = std::make_shared<platform::ImageView>(Rect{0, 0, 320, cellHeight_});
    background->setBackgroundColor(Color::clear());
    cell->contentView()->addSubview(background);

    auto cover = std::make_shared<core::UrlImageView>(Rect{3, 3, 60, 77});
    cover->setImageWithURL(core::urlWithString(row["imgurl"].text()),
                           platform::Image::imageNamed("acquiescent_pic.png"));
    cell->contentView()->addSubview(cover);

    // fromHex returns an optional, so black is used if the colour text cannot be parsed.
    auto title = core::createLabel({68, 5, 220, 73}, row["title"].text(), 16,
                                   Color::fromHex("a54404").value_or(Color::black()));
    title->setNumberOfLines(1000);
    background->addSubview(title);

    // Subtracting 8, about half the arrow's height of 15, centres it: in a cell of 83 it starts at
    // 41.5 - 8 = 33.5 and ends at 48.5.
    auto arrow = std::make_shared<platform::ImageView>(Rect{302, cellHeight_ / 2 - 8, 9, 15});
    arrow->setImage(platform::Image::imageNamed("right.png"));
    background->addSubview(arrow);
    return cell;
}

void QKreadingController::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath& indexPath) {
    // Same bounds check as for the cells, so arrContent_ is not read outside its entries.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= arrContent_.size())
        return;
    auto page = std::make_shared<QKreadingDetailViewController>(
        arrContent_[static_cast<std::size_t>(indexPath.row)].dictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

}  // namespace features
