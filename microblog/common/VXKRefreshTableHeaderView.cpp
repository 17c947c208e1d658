/*
 * Turns a table's scroll position into one of three states and shows each with a text, an arrow
 * and a spinner. Scroll events switch between Normal and Pulling while the finger is down. The end
 * of a far enough drag tells the owner to refresh and moves to Loading; the owner's report that
 * the load is done leads back to Normal. The owner is held weakly and asked anew whether it is
 * loading, so that answer and state_ together decide what a scroll event does. The table's top
 * inset is driven from here too, and keeps the header in view during a load.
 */
#include "microblog/common/VXKRefreshTableHeaderView.h"

#include <algorithm>
#include <numbers>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Transaction.h"

namespace microblog {

using platform::AffineTransform;
using platform::Rect;

namespace {

// Seconds for one half turn of the arrow.
constexpr double kFlipSeconds = 0.18;

void styleLabel(platform::Label& label) {
    label.setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth);
    label.setTextColor(platform::Color::rgba(64 / 255.0, 34 / 255.0, 15 / 255.0));
    label.setShadowColor(platform::Color::white(0.9));
    label.setShadowOffset({0, 1});
    label.setBackgroundColor(platform::Color::clear());
    label.setTextAlignment(platform::TextAlignment::Center);
}

// Sets the arrow's transform in a transaction of `seconds` (0: without animation).
void turnArrow(platform::Layer& arrow, const AffineTransform& transform, double seconds) {
    platform::Transaction::begin();
    // A layer animates property changes by itself, so a zero duration has to switch the actions
    // off rather than just leave the duration unset.
    if (seconds > 0)
        platform::Transaction::setAnimationDuration(seconds);
    else
        platform::Transaction::setDisableActions(true);
    arrow.setAffineTransform(transform);
    platform::Transaction::commit();
}

}  // namespace

// The parts are placed up from the bottom edge, because a pull uncovers the bottom of the header
// first. At a height of 400 the status text starts at 352, the update line at 370, and the arrow
// spans 335 to 390.
VXKRefreshTableHeaderView::VXKRefreshTableHeaderView(const Rect& frame) : View(frame) {
    double h = frame.height();
    double w = frame.width();
    setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth);
    setBackgroundColor(platform::Color::clear());

    lastUpdatedLabel_ = std::make_shared<platform::Label>(Rect{0, h - 30, w, 20});
    lastUpdatedLabel_->setFont(platform::Font::systemFontOfSize(12));
    styleLabel(*lastUpdatedLabel_);
    addSubview(lastUpdatedLabel_);

    statusLabel_ = std::make_shared<platform::Label>(Rect{0, h - 48, w, 20});
    statusLabel_->setFont(platform::Font::boldSystemFontOfSize(13));
    styleLabel(*statusLabel_);
    addSubview(statusLabel_);

    arrowImage_ = std::make_shared<platform::Layer>();
    arrowImage_->setFrame({25, h - 65, 30, 55});
    arrowImage_->setContentsGravity(platform::ContentsGravity::ResizeAspect);
    arrowImage_->setContentsScale(platform::Screen::main().scale());
    arrowImage_->setContents(platform::Image::imageNamed("blueArrow.png"));
    layer()->addSublayer(arrowImage_);

    activityView_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    activityView_->setFrame({25, h - 38, 20, 20});
    addSubview(activityView_);

    // Runs last because setState() dereferences the labels, the arrow and the spinner made above.
    // No delegate can be set yet, so the update line starts out empty; it is filled by a later
    // refreshLastUpdatedDate() with an owner in place.
    setState(Normal);
}

void VXKRefreshTableHeaderView::setState(State state) {
    switch (state) {
        case Pulling:
            statusLabel_->setText(kPullingText);
            turnArrow(*arrowImage_, AffineTransform::rotation(std::numbers::pi), kFlipSeconds);
            break;
        case Normal:
            if (state_ == Pulling)
                turnArrow(*arrowImage_, AffineTransform::identity(), kFlipSeconds);
            statusLabel_->setText(kNormalText);
            activityView_->stopAnimating();
            platform::Transaction::begin();
            platform::Transaction::setDisableActions(true);
            arrowImage_->setHidden(false);
            // Loading hides the arrow while it may still be turned upside down, so it is put
            // upright with actions off as it reappears.
            arrowImage_->setAffineTransform(AffineTransform::identity());
            platform::Transaction::commit();
            refreshLastUpdatedDate();
            break;
        case Loading:
            statusLabel_->setText(kLoadingText);
            activityView_->startAnimating();
            platform::Transaction::begin();
            platform::Transaction::setDisableActions(true);
            arrowImage_->setHidden(true);
            platform::Transaction::commit();
            break;
    }
    // Stored last, because the Normal case above looks at the state being left.
    state_ = state;
}

void VXKRefreshTableHeaderView::refreshLastUpdatedDate() {
    auto owner = delegate_.lock();
    // An owner that is gone counts as one without a date: the line is emptied and the stored
    // defaults entry stays as it was.
    std::optional<platform::Date> date =
        owner ? owner->vxkRefreshTableHeaderDataSourceLastUpdated(*this) : std::nullopt;
    if (!date) {
        lastUpdatedLabel_->setText("");
        return;
    }
    // With the symbols below, a time of 14:07 ends the line as "02:07:下午".
    platform::DateFormatter formatter("MM/dd/yyyy hh:mm:a");
    formatter.setAMSymbol("上午");
    formatter.setPMSymbol("下午");
    std::string line = "上次更新时间: " + formatter.stringFromDate(*date);
    lastUpdatedLabel_->setText(line);
    auto defaults = platform::UserDefaults::standardUserDefaults();
    defaults->setString(line, kVXKLastRefreshKey);
    (void)defaults->synchronize();
}

// An owner that is gone counts as not loading.
bool VXKRefreshTableHeaderView::ownerIsLoading() {
    auto owner = delegate_.lock();
    return owner && owner->vxkRefreshTableHeaderDataSourceIsLoading(*this);
}

void VXKRefreshTableHeaderView::vxkRefreshScrollViewDidScroll(platform::ScrollView& scrollView) {
    double y = scrollView.contentOffset().y;
    if (state_ == Loading) {
        // The inset follows the list but stays between 0 and 60: an offset of -40 gives 40, -90
        // gives 60, and 10 gives 0. The header can thus be scrolled away during a load without
        // leaving a gap.
        double top = std::min(std::max(-y, 0.0), kOpenInset);
        scrollView.setContentInset({top, 0, 0, 0});
        return;
    }
    if (!scrollView.isDragging())
        return;
    bool loading = ownerIsLoading();
    // Both comparisons with the trigger are strict, so at exactly -65 the state stays as it is.
    // From Normal, -70 switches to Pulling, and easing back to -50 returns to Normal.
    if (state_ == Pulling && y > -kTriggerOffset && y < 0 && !loading)
        setState(Normal);
    else if (state_ == Normal && y < -kTriggerOffset && !loading)
        setState(Pulling);
    if (scrollView.contentInset().top != 0)
        scrollView.setContentInset({});
}

void VXKRefreshTableHeaderView::vxkRefreshScrollViewDidEndDragging(
    platform::ScrollView& scrollView) {
    // Unlike the scroll test, exactly -65 is enough here. The owner's own loading answer prevents
    // a second refresh while one is running.
    if (scrollView.contentOffset().y > -kTriggerOffset || ownerIsLoading())
        return;
    if (auto owner = delegate_.lock())
        owner->vxkRefreshTableHeaderDidTriggerRefresh(*this);
    // Set after the owner has been told, so state() still gives the earlier state inside that
    // callback.
    setState(Loading);
    platform::View::animate(0.2, [&scrollView] {
        scrollView.setContentInset({kOpenInset, 0, 0, 0});
    });
}

void VXKRefreshTableHeaderView::vxkRefreshScrollViewDataSourceDidFinishedLoading(
    platform::ScrollView& scrollView) {
    // The completion may run after the header is gone, so it holds the header weakly and does
    // nothing in that case.
    std::weak_ptr<platform::View> header = weak_from_this();
    platform::View::animate(
        0.3, [&scrollView] { scrollView.setContentInset({}); },
        [header](bool) {
            if (auto self = std::static_pointer_cast<VXKRefreshTableHeaderView>(header.lock()))
                self->setState(Normal);
        });
}

}  // namespace microblog
