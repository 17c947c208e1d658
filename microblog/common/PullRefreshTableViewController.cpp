/*
 * Adds a footer to a table that is pulled up past the end to refresh. At rest a negative bottom
 * inset keeps the footer out of the scroll range; dragging measures how much of it shows, and
 * letting go with all of it in view starts loading. Control then runs from startLoading() through
 * refresh() to stopLoading() and, after the closing animation, stopLoadingComplete(). The
 * isLoading_ flag separates the two halves: while it is set, drags neither change the prompts nor
 * start another load.
 */
#include "microblog/common/PullRefreshTableViewController.h"

#include <numbers>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace microblog {

using platform::AffineTransform;
using platform::Rect;

namespace {

constexpr const char* kStopLoadingSelector = "stopLoading";
// The platform's default length of an animation block.
constexpr double kDefaultAnimationSeconds = 0.2;

void styleFooterLabel(platform::Label& label) {
    label.setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth);
    label.setTextColor(platform::Color::rgba(87 / 255.0, 108 / 255.0, 137 / 255.0));
    label.setShadowColor(platform::Color::white(0.9));
    label.setShadowOffset({0, 1});
    label.setBackgroundColor(platform::Color::clear());
    label.setTextAlignment(platform::TextAlignment::Center);
}

}  // namespace

PullRefreshTableViewController::PullRefreshTableViewController() {
    setupStrings();
}

PullRefreshTableViewController::PullRefreshTableViewController(platform::TableViewStyle style)
    : TableViewController(style) {
    setupStrings();
}

PullRefreshTableViewController::PullRefreshTableViewController(std::string layoutName)
    : TableViewController(std::move(layoutName)) {
    setupStrings();
}

PullRefreshTableViewController::~PullRefreshTableViewController() {
    // Withdraws the pending stopLoading call, which is registered under this pointer.
    platform::RunLoop::main().cancelPerforms(this);
}

void PullRefreshTableViewController::setupStrings() {
    textPull_ = "上拉可以刷新...";
    textRelease_ = "松开即可刷新...";
    textLoading_ = "加载中...";
}

std::shared_ptr<platform::TableView> PullRefreshTableViewController::pullTable() {
    return tableView();
}

void PullRefreshTableViewController::viewDidLoad() {
    TableViewController::viewDidLoad();
    // The table footer counts as content, so an inset of minus its height ends the scroll range
    // just above it.
    setBottomInset(-kFooterHeight);
    addPullToRefreshFooter();
}

void PullRefreshTableViewController::setBottomInset(double bottom) {
    if (auto table = pullTable())
        table->setContentInset({0, 0, bottom, 0});
}

// Builds the label, arrow and spinner together; the loading methods rely on all of them being
// there. The prompt label has no text until the first drag.
void PullRefreshTableViewController::addPullToRefreshFooter() {
    refreshFooterView_ = std::make_shared<platform::View>(Rect{0, 0, 320, kFooterHeight});
    if (auto table = pullTable())
        table->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth);

    lastUpdatedLabel_ = std::make_shared<platform::Label>(Rect{0, 30, 320, 20});
    lastUpdatedLabel_->setText(kInitialLastUpdated);
    lastUpdatedLabel_->setFont(platform::Font::systemFontOfSize(12));
    styleFooterLabel(*lastUpdatedLabel_);

    refreshLabel_ = std::make_shared<platform::Label>(Rect{0, 15, 320, 20});
    refreshLabel_->setFont(platform::Font::boldSystemFontOfSize(13));
    styleFooterLabel(*refreshLabel_);

    refreshArrow_ =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("blueArrow.png"));
    refreshArrow_->setFrame({20, 7.5, 30, 55});

    refreshSpinner_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    // Centred on the arrow, whose place it takes while loading: 25 + 10 and 20 + 15 both give x =
    // 35, and 25 + 10 and 7.5 + 27.5 both give y = 35.
    refreshSpinner_->setFrame({25, 25, 20, 20});
    // Starting and stopping the spinner thus also shows and hides it, and only the arrow needs
    // setHidden().
    refreshSpinner_->setHidesWhenStopped(true);

    refreshFooterView_->addSubview(lastUpdatedLabel_);
    refreshFooterView_->addSubview(refreshLabel_);
    refreshFooterView_->addSubview(refreshArrow_);
    refreshFooterView_->addSubview(refreshSpinner_);
    if (auto table = pullTable())
        table->setTableFooterView(refreshFooterView_);
}

// Tells how much of the footer has been pulled into view. With content 1000 high in a frame of
// 400, an offset of 600 - kFooterHeight gives 0, the resting end, and 600 gives kFooterHeight, the
// footer fully in view.
double PullRefreshTableViewController::pullDistance(const platform::ScrollView& scrollView) {
    return scrollView.contentOffset().y + kFooterHeight -
           (scrollView.contentSize().height - scrollView.frame().height());
}

void PullRefreshTableViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    // A drag begun during loading is not recorded, so it does not touch the prompts even if
    // loading ends before the finger lifts.
    if (isLoading_)
        return;
    isDragging_ = true;
}

void PullRefreshTableViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (isLoading_) {
        // Distance of the visible bottom edge from the end of the content, footer included:
        // negative while content remains below, 0 when the two edges meet.
        double o = scrollView.contentOffset().y -
                   (scrollView.contentSize().height - scrollView.frame().height());
        if (o < -kFooterHeight)
            setBottomInset(-kFooterHeight);
        else if (o <= 0)
            setBottomInset(-o);
        return;
    }
    if (!isDragging_)
        return;
    double p = pullDistance(scrollView);
    // The footer is still out of view, so its prompt and arrow can stay as they are.
    if (p <= 0)
        return;
    // The block takes p by reference and so has to run before this method returns.
    platform::View::animate(kDefaultAnimationSeconds, [&] {
        if (p <= kFooterHeight) {
            refreshLabel_->setText(textPull_);
            refreshArrow_->setTransform(AffineTransform::rotation(std::numbers::pi));
        } else {
            refreshLabel_->setText(textRelease_);
            // A full turn equals the unturned arrow up to rounding, opposite to the half turn used
            // while pulling.
            refreshArrow_->setTransform(AffineTransform::rotation(2 * std::numbers::pi));
        }
    });
}

void PullRefreshTableViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                              bool) {
    if (isLoading_)
        return;
    isDragging_ = false;
    if (pullDistance(scrollView) >= kFooterHeight)
        startLoading();
}

// Needs the footer built by viewDidLoad(), since its label, arrow and spinner are used unchecked.
void PullRefreshTableViewController::startLoading() {
    // Set before the inset changes, so that scroll events caused by the change already take the
    // loading branch.
    isLoading_ = true;
    platform::View::animate(kLoadingAnimationSeconds, [&] {
        // With no negative inset the footer belongs to the scroll range and stays in view during
        // the load.
        setBottomInset(0);
        refreshLabel_->setText(textLoading_);
        refreshArrow_->setHidden(true);
        refreshSpinner_->startAnimating();
    });
    refresh();
}

// Fetches nothing itself: it only ends the loading state after kDefaultRefreshSeconds. Whatever
// replaces this wait has to call stopLoading(), or isLoading_ stays set and further pulls are
// ignored.
void PullRefreshTableViewController::refresh() {
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    platform::RunLoop::main().performAfterDelay(this, kStopLoadingSelector, kDefaultRefreshSeconds,
                                                [weak, this] {
                                                    if (weak.lock())
                                                        stopLoading();
                                                });
}

void PullRefreshTableViewController::stopLoading() {
    isLoading_ = false;
    if (lastUpdatedLabel_) {
        // Month, day and time: 9:05 in the morning of 7 March reads 03月07日 09:05.
        platform::DateFormatter formatter("MM月dd日 hh:mm");
        lastUpdatedLabel_->setText(formatter.stringFromDate(platform::Date::now()));
    }
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    // The footer slides away still showing its loading look; prompt, arrow and spinner change back
    // only once the animation has ended. That second block runs later, hence the weak pointer
    // check.
    platform::View::animate(
        kLoadingAnimationSeconds,
        [&] {
            setBottomInset(-kFooterHeight);
            if (refreshArrow_)
                refreshArrow_->setTransform(AffineTransform::rotation(std::numbers::pi));
        },
        [weak, this](bool) {
            if (weak.lock())
                stopLoadingComplete();
        });
}

void PullRefreshTableViewController::stopLoadingComplete() {
    // The label stands for the whole footer here, as the arrow and spinner are created along with
    // it.
    if (!refreshLabel_)
        return;
    refreshLabel_->setText(textPull_);
    refreshArrow_->setHidden(false);
    refreshSpinner_->stopAnimating();
}

}  // namespace microblog
