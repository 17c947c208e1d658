/*
 * Runs a table between two loading aids: a refresh header above the rows and a load-more footer
 * below them. The table's scroll events go to the header, which calls back to start a refresh, and
 * to the footer logic, which starts a load itself. The reloading_ flag is the header's view of a
 * running refresh, while locking_ shuts off the footer. The views exist between viewDidLoad and
 * viewDidUnload, so code that can run outside that span checks them first.
 */
#include "microblog/common/NewPullUpDownVC.h"

#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Transaction.h"

namespace microblog {

using platform::AffineTransform;
using platform::Rect;

namespace {

constexpr const char* kDoneLoadingSelector = "doneLoadingTableViewData";
constexpr double kFlipSeconds = 0.18;

// The explicit transaction gives the layer's turn its own duration of 0.18 seconds.
void turnFooterArrow(platform::Layer& arrow, const AffineTransform& transform) {
    platform::Transaction::begin();
    platform::Transaction::setAnimationDuration(kFlipSeconds);
    arrow.setAffineTransform(transform);
    platform::Transaction::commit();
}

}  // namespace

NewPullUpDownVC::NewPullUpDownVC() = default;

NewPullUpDownVC::~NewPullUpDownVC() {
    // The delayed end of a refresh is registered under this pointer, so it has to be withdrawn
    // before the object goes.
    platform::RunLoop::main().cancelPerforms(this);
    if (refreshHeaderView_)
        refreshHeaderView_->setDelegate({});
}

void NewPullUpDownVC::viewDidLoad() {
    ViewController::viewDidLoad();
    Rect screen = platform::Screen::main().bounds();
    myTableView_ = std::make_shared<platform::TableView>(
        Rect{0, 0, screen.width(), screen.height() - 30}, platform::TableViewStyle::Plain);
    // shared_from_this() needs a controller already owned by a shared_ptr, which is why the
    // delegates are set here and not in the constructor.
    auto self = std::static_pointer_cast<NewPullUpDownVC>(shared_from_this());
    myTableView_->setDelegate(self);
    myTableView_->setDataSource(self);
    myTableView_->setSeparatorColor(platform::Color::rgba(96 / 255.0, 76 / 255.0, 63 / 255.0));
    view()->addSubview(myTableView_);
    // The flags decide here what gets built. The scroll handlers read them again, so clearing one
    // later stops its scroll handling but leaves its view in place.
    if (pullup)
        createTableHeader();
    if (pulldown)
        createTableFooter();
}

// Drops all the views so that a later viewDidLoad builds a fresh set. The header must be among
// them: createTableHeader() keeps an existing one, which would still sit in the old table.
void NewPullUpDownVC::viewDidUnload() {
    if (refreshHeaderView_)
        refreshHeaderView_->setDelegate({});
    refreshHeaderView_.reset();
    stateLabel_.reset();
    arrowImage_.reset();
    activityView_.reset();
    myTableView_.reset();
    ViewController::viewDidUnload();
}

// Can be called again: an existing header is kept and only its date is refreshed.
void NewPullUpDownVC::createTableHeader() {
    if (!myTableView_)
        return;
    if (!refreshHeaderView_) {
        Rect bounds = myTableView_->bounds();
        // The header is as large as the table and ends at y = 0, so it stays above the first row
        // until the table is pulled down. A 320x450 table gives it the frame (0, -450, 320, 450).
        refreshHeaderView_ = std::make_shared<VXKRefreshTableHeaderView>(
            Rect{0, -bounds.height(), bounds.width(), bounds.height()});
        refreshHeaderView_->setDelegate(
            std::static_pointer_cast<NewPullUpDownVC>(shared_from_this()));
        myTableView_->addSubview(refreshHeaderView_);
    }
    refreshHeaderView_->refreshLastUpdatedDate();
}

// Leaves any footer the table already has, including one set by a subclass. If the footer was
// removed, a new one is built with the initial text and a visible arrow, replacing the old label,
// arrow and spinner.
void NewPullUpDownVC::createTableFooter() {
    if (!myTableView_ || myTableView_->tableFooterView())
        return;
    double width = myTableView_->bounds().width();
    auto footer = std::make_shared<platform::View>(Rect{0, 0, width, kFooterHeight});
    footer->setBackgroundColor(platform::Color::clear());
    stateLabel_ = std::make_shared<platform::Label>(Rect{0, 6, width, 20});
    stateLabel_->setText(kMoreText);
    stateLabel_->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth);
    stateLabel_->setFont(platform::Font::boldSystemFontOfSize(13));
    stateLabel_->setTextColor(platform::Color::rgba(64 / 255.0, 34 / 255.0, 15 / 255.0));
    stateLabel_->setShadowColor(platform::Color::white(0.9));
    stateLabel_->setShadowOffset({0, 1});
    stateLabel_->setBackgroundColor(platform::Color::clear());
    stateLabel_->setTextAlignment(platform::TextAlignment::Center);
    arrowImage_ = std::make_shared<platform::Layer>();
    arrowImage_->setFrame({25, 10, 30, 55});
    arrowImage_->setContentsGravity(platform::ContentsGravity::ResizeAspect);
    arrowImage_->setContents(platform::Image::imageNamed("blueArrow2.png"));
    activityView_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    activityView_->setCenter({width / 2, 40});
    footer->addSubview(activityView_);
    footer->addSubview(stateLabel_);
    // The arrow is a bare layer, not a view, so it goes into the footer's layer instead of its
    // subviews.
    footer->layer()->addSublayer(arrowImage_);
    myTableView_->setTableFooterView(footer);
}

// --- scrolling ---------------------------------------------------------------------------

void NewPullUpDownVC::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (pullup && refreshHeaderView_)
        refreshHeaderView_->vxkRefreshScrollViewDidScroll(scrollView);
    if (pulldown)
        RefreshScrollViewDidScroll(scrollView);
}

// Only the header acts on the release; the footer waits for the deceleration that shows up in the
// scroll events.
void NewPullUpDownVC::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    if (pullup && refreshHeaderView_)
        refreshHeaderView_->vxkRefreshScrollViewDidEndDragging(scrollView);
}

// Past the end, a dragged table shows the loading text and a turned arrow, and a decelerating one
// starts the load. Otherwise only the arrow turns back; the text stays until resetState() or
// setFinishStyle() changes it.
void NewPullUpDownVC::RefreshScrollViewDidScroll(platform::ScrollView& scrollView) {
    if (locking_ || !arrowImage_ || !stateLabel_)
        return;
    double y = scrollView.contentOffset().y;
    // With content 1000 high in a frame of 450, the end is passed above y = 550. For content of
    // 200 the limit is -250, so the y > 0 test keeps a short table at rest from counting as past
    // its end.
    bool pastEnd = y > 0 && y > scrollView.contentSize().height - scrollView.frame().height();
    if (pulldown && scrollView.isDecelerating() && pastEnd) {
        loadDataBegin();
    } else if (scrollView.isDragging() && pastEnd) {
        stateLabel_->setText(kLoadingText);
        turnFooterArrow(*arrowImage_, AffineTransform::rotation(std::numbers::pi));
    } else {
        turnFooterArrow(*arrowImage_, AffineTransform::identity());
    }
}

void NewPullUpDownVC::loadDataBegin() {
    // loadDataing: the subclass fetches; loadDataEnd: the footer, if it has gone, comes back.
    getMoreDataMethod();
    createTableFooter();
}

// --- refresh through the header ----------------------------------------------------------

void NewPullUpDownVC::reloadTableViewDataSource() {
    // Set before the hook, so that a subclass which finishes at once and calls
    // doneLoadingTableViewData() leaves the flag false.
    reloading_ = true;
    getDataMethod();
}

void NewPullUpDownVC::doneLoadingTableViewData() {
    reloading_ = false;
    // The delayed call can arrive after viewDidUnload, when both views are gone.
    if (refreshHeaderView_ && myTableView_)
        refreshHeaderView_->vxkRefreshScrollViewDataSourceDidFinishedLoading(*myTableView_);
}

void NewPullUpDownVC::vxkRefreshTableHeaderDidTriggerRefresh(VXKRefreshTableHeaderView&) {
    reloadTableViewDataSource();
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    // The delay runs from the trigger and does not wait for getDataMethod() to deliver. The weak
    // pointer keeps the pending call from extending the screen's life.
    platform::RunLoop::main().performAfterDelay(
        this, kDoneLoadingSelector, kRefreshDoneSeconds, [weak] {
            if (auto self = std::static_pointer_cast<NewPullUpDownVC>(weak.lock()))
                self->doneLoadingTableViewData();
        });
}

bool NewPullUpDownVC::vxkRefreshTableHeaderDataSourceIsLoading(VXKRefreshTableHeaderView&) {
    return reloading_;
}

std::optional<platform::Date> NewPullUpDownVC::vxkRefreshTableHeaderDataSourceLastUpdated(
    VXKRefreshTableHeaderView&) {
    // No refresh time is stored; the answer is the moment of asking.
    return platform::Date::now();
}

// --- footer styles -----------------------------------------------------------------------

void NewPullUpDownVC::showFooterDecorations(bool shown) {
    // The decorations are null when the footer was never built, for example with pulldown off.
    if (arrowImage_)
        arrowImage_->setHidden(!shown);
    if (activityView_)
        activityView_->setHidden(!shown);
}

// Unlocks the footer and restores its first text; setDefaultStyle() unlocks it too but keeps the
// current text.
void NewPullUpDownVC::resetState() {
    locking_ = false;
    if (stateLabel_)
        stateLabel_->setText(kMoreText);
    showFooterDecorations(true);
}

void NewPullUpDownVC::setFinishStyle(const std::string& text) {
    // From here RefreshScrollViewDidScroll() returns at its first check, so no load starts until
    // resetState() or setDefaultStyle() is called.
    locking_ = true;
    if (stateLabel_)
        stateLabel_->setText(text);
    showFooterDecorations(false);
    if (myTableView_)
        myTableView_->reloadData();
}

void NewPullUpDownVC::setDefaultStyle() {
    locking_ = false;
    showFooterDecorations(true);
}

void NewPullUpDownVC::toHead() {
    auto table = myTableView_;
    if (!table)
        return;
    // The block holds its own reference to the table, so the table outlives a viewDidUnload for as
    // long as the block is kept. Making the top left point visible scrolls to the start.
    platform::View::animate(0.5, [table] { table->scrollRectToVisible({0, 0, 1, 1}, true); });
}

// --- table defaults ----------------------------------------------------------------------

int NewPullUpDownVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // A subclass with rows overrides this together with the cell method; the cell below is a plain
    // fallback.
    return 0;
}

std::shared_ptr<platform::TableViewCell> NewPullUpDownVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath&) {
    auto cell = tableView.dequeueReusableCell("Cell");
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         "Cell");
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

double NewPullUpDownVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                         const platform::IndexPath&) {
    return kRowHeight;
}

}  // namespace microblog
