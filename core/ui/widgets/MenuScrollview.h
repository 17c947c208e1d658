#pragma once
// The top-news banner: up to five pictures the user swipes through page by page, each with a
// caption, over a row of page dots; a tap on a picture tells the delegate its index.
//
// refresh() builds the pages from the first five rows: each row's "newstopurl" (escaped as a
// whole URL) is loaded into a remote image view with the placeholder "acquiescent_banner.png",
// its "newstoptitle" is the caption. The dots ("page_on.png" for the page showing,
// "page_off.png" for the others) sit at the right, at x = 270 - 8 per page. The pager stops at
// its first and last page: no wrap-around, no automatic advance. Each refresh() builds a new
// pager and dot row over those of the previous one, which stay beneath, covered.
//
// The banner keeps its own copy of the rows, so a tap's index is always one of the pages it
// shows. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/widgets/MenuButtonClickedDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class PageControl;
class ScrollView;
}  // namespace platform

namespace core {

class MenuScrollview : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr std::size_t kMaximumPages = 5;
    static constexpr int kPagerTag = 1000;
    static constexpr int kFirstPictureTag = 2300;

    // An empty banner.
    explicit MenuScrollview(const platform::Rect& frame);
    ~MenuScrollview() override;

    // A banner whose pages are built at once, as refresh() builds them.
    static std::shared_ptr<MenuScrollview> initWithFrame(const platform::Rect& frame,
                                                         const platform::List& content);

    void refresh(const platform::List& rows);

    // The pager's scroll callback: lights the dot of the page under the pager's centre.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    // A picture's action.
    void BtnClicked(platform::Button& button);

    // Not owned.
    std::shared_ptr<MenuButtonClickedDelegate> MenuScrollDelegate() const {
        return delegate_.lock();
    }
    void setMenuScrollDelegate(std::weak_ptr<MenuButtonClickedDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Made by the last refresh(); null before the first.
    const std::shared_ptr<platform::ScrollView>& imgScrollView() const { return imgScrollView_; }
    const std::shared_ptr<platform::PageControl>& pgcontrol() const { return pgcontrol_; }
    const platform::List& arr_content() const { return arr_content_; }
    const std::vector<std::string>& slideImages() const { return slideImages_; }
    // How many pages the last refresh() built.
    int pageCount() const { return pageCount_; }

    // The page under the centre of a pager `pageWidth` wide at `offsetX`, within 0 ..
    // pageCount - 1.
    static int pageForOffset(double offsetX, double pageWidth, int pageCount);

  private:
    std::weak_ptr<MenuButtonClickedDelegate> delegate_;
    std::vector<std::string> slideImages_;
    std::shared_ptr<platform::ScrollView> imgScrollView_;
    std::shared_ptr<platform::PageControl> pgcontrol_;
    platform::List arr_content_;
    int pageCount_ = 0;
};

}  // namespace core
