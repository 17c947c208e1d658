/*
 * Builds a paged strip of remote pictures with captions and keeps a row of dots in step with it.
 * refresh copies the rows, builds a picture, a button and a caption for each page, and stores the
 * new pager and dots, which the scroll callback works on. Scrolling turns the offset into a page
 * and lights its dot; a tap turns the button's tag back into a row index for the delegate.
 * pageCount_ bounds both.
 */
#include "core/ui/widgets/MenuScrollview.h"

#include <algorithm>
#include <cmath>

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/widgets/UrlImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

namespace core {

namespace {

constexpr double kCaptionInset = 15;
constexpr double kCaptionWidth = 250;
constexpr double kCaptionHeight = 10;
constexpr double kCaptionFontSize = 10;

// Swaps the image of every dot, so the one lit before goes out; a page outside the dots leaves
// them all off.
void showCurrentDot(platform::PageControl& dots, int page) {
    auto views = dots.dotViews();
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->setImage(platform::Image::imageNamed(
            static_cast<int>(i) == page ? "page_on.png" : "page_off.png"));
}

}  // namespace

MenuScrollview::MenuScrollview(const platform::Rect& frame) : platform::View(frame) {}

MenuScrollview::~MenuScrollview() = default;

std::shared_ptr<MenuScrollview> MenuScrollview::initWithFrame(const platform::Rect& frame,
                                                              const platform::List& content) {
    // Has to be shared-owned before refresh, which takes the pager's delegate and the buttons'
    // target from weak_from_this.
    auto banner = std::make_shared<MenuScrollview>(frame);
    banner->refresh(content);
    return banner;
}

int MenuScrollview::pageForOffset(double offsetX, double pageWidth, int pageCount) {
    if (pageCount <= 0 || pageWidth <= 0)
        return 0;
    // The page changes when the pager's centre crosses a page edge. At width 320, offset 159 gives
    // floor(-1 / 320) + 1 = 0 and offset 160 gives 0 + 1 = 1. Bouncing past the start, offset -200
    // gives -1, which the clamp brings back to 0.
    double page = std::floor((offsetX - pageWidth / 2) / pageWidth) + 1;
    return static_cast<int>(std::clamp(page, 0.0, static_cast<double>(pageCount - 1)));
}

void MenuScrollview::refresh(const platform::List& rows) {
    arr_content_ = rows;
    slideImages_ = {"1.png", "2.png", "3.png"};
    int n = static_cast<int>(std::min(rows.size(), kMaximumPages));
    pageCount_ = n;

    platform::Rect pagerFrame = frame();
    double width = pagerFrame.width();
    double height = pagerFrame.height();
    auto pager = std::make_shared<platform::ScrollView>(pagerFrame);
    pager->setBackgroundColor(platform::Color::gray());
    pager->setScrollEnabled(true);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setPagingEnabled(true);
    // Null when no shared_ptr owns the banner; the pages are then built, but scrolling and taps
    // reach nobody.
    auto self = std::static_pointer_cast<MenuScrollview>(weak_from_this().lock());
    if (self)
        pager->setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(self));
    pager->setOpaque(true);
    pager->setMinimumZoomScale(0.5);
    pager->setMaximumZoomScale(1);
    pager->setTag(kPagerTag);
    pager->setBounces(true);
    pager->setContentSize({width * n, height});
    pager->setUserInteractionEnabled(true);

    for (int i = 0; i < n; ++i) {
        const platform::Value& row = rows[static_cast<std::size_t>(i)];
        auto picture = std::make_shared<UrlImageView>(platform::Rect(i * width, 0, width, height));
        picture->setUserInteractionEnabled(true);
        pager->addSubview(picture);  // before loading, so a picture held in memory shows at once
        const platform::Value& address = row["newstopurl"];
        std::optional<std::string> url;
        if (address.isText())
            url = escapedUrlWithString(address.text());
        picture->setImageWithURL(url, platform::Image::imageNamed("acquiescent_banner.png"));

        // The button lies inside the picture, so its origin is 0, 0. The caption lies in the pager
        // and needs the page's offset: 2 * 320 + 15 = 655 for the third page at width 320.
        auto button = std::make_shared<platform::Button>(
            platform::Rect(0, 0, picture->frame().width(), picture->frame().height()));
        button->setTag(kFirstPictureTag + i);
        if (self)
            button->addTarget(self, &MenuScrollview::BtnClicked,
                              platform::ControlEvents::TouchUpInside);
        picture->addSubview(button);

        const platform::Value& title = row["newstoptitle"];
        auto caption =
            createLabel(platform::Rect(i * width + kCaptionInset, frame().height() - 25,
                                       kCaptionWidth, kCaptionHeight),
                        title.isText() ? std::string_view(title.text()) : std::string_view(),
                        kCaptionFontSize, platform::Color::whiteColor());
        pager->addSubview(caption);
    }
    addSubview(pager);
    imgScrollView_ = pager;

    // Each page moves the dots 8 points left: x is 262 for one page and 230 for five.
    auto dots = std::make_shared<platform::PageControl>(
        platform::Rect(270 - 8.0 * n, pager->frame().height() - 20, 80, 2));
    dots->setNumberOfPages(n);
    showCurrentDot(*dots, 0);
    addSubview(dots);
    pgcontrol_ = dots;
}

void MenuScrollview::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (&scrollView != imgScrollView_.get() || !pgcontrol_)
        return;  // an earlier pager, covered by the current one
    int page = pageForOffset(scrollView.contentOffset().x, scrollView.bounds().width(), pageCount_);
    showCurrentDot(*pgcontrol_, page);
    pgcontrol_->setCurrentPage(page);
}

void MenuScrollview::BtnClicked(platform::Button& button) {
    // Undoes the tag given in refresh: 2302 is index 2. The range check drops a tag beyond the
    // pages of the last refresh.
    int index = button.tag() - kFirstPictureTag;
    if (index < 0 || index >= pageCount_)
        return;
    auto keep = weak_from_this().lock();  // the delegate may let the banner go
    if (auto delegate = delegate_.lock())
        delegate->menubuttonclickedwithIndex(index);
}

}  // namespace core
