#pragma once
// The district impression (feature 1, "新区印象"): the district in pictures and films under two
// tabs, "相册" (a grid of photo albums, two covers a row with name and photo count) and "视频"
// (a list of video titles). A cover opens the album's photos, a title the video player. It runs
// as the root of its feature inside the side-menu container, which gives the left button.
//
// Each tab switch empties the content area and asks for that tab's content anew under the
// waiting overlay; tapping the tab that shows asks nothing. An answer that a later tab switch
// has superseded only takes its overlay down, so a late album answer never fills the video tab
// (nor an earlier album answer a newer album request's place); an album load-more still
// pending at a switch is dropped. A request that brought no answer builds nothing.
//
// Album paging: offset, the counter moves only after a page that brought rows, so the pulls
// ask PageStart 10, 20, 30, ... and start at 10 again after a switch to the videos and back.
// The video list is one page of eleven, without paging. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/widgets/ListTitleTbSelectRowDelegate.h"
#include "core/ui/widgets/TopScrollViewDelegate.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

namespace core {
class TopScrollView;
class listTitleDisplayTb;
}  // namespace core

namespace features {

class QKnewImpressionViewController final : public core::DistrictListViewController,
                                            public core::TopScrollViewDelegate,
                                            public core::ListTitleTbSelectRowDelegate,
                                            public core::albumDelegate,
                                            public core::newImpressionTopBackDelegate {
  public:
    static constexpr double kGridRowHeight = 140;
    static constexpr int kFirstCoverTag = 10000;

    static core::ListPaging pagingConvention();
    static core::ListLook look();
    // The playlist of a video row's "dept" at the video service (`videoBaseUrl`): the dept as
    // one escaped path segment.
    static std::string playlistAddress(const std::string& videoBaseUrl, const std::string& dept);

    QKnewImpressionViewController();

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    // The search button's action: pushes a new keyword search form.
    void goTodetailPage(platform::Button& button);
    // Pops the screen, animated (no control shows it).
    void backToRoot();

    // The tab strip's tap: 0 albums, 1 videos.
    void didClick(int index) override;
    void buildTableviewTypea();
    void buildTableviewTypeb();
    void albumdoFinished(const platform::Value& code, const platform::Value& message,
                         const platform::Value& data) override;
    void newImpressionTopdoFinished(const platform::Value& code, const platform::Value& message,
                                    const platform::Value& data) override;
    void buildTableview();
    // A cover's action: the album of the button's tag.
    void touchBtn(platform::Button& button);
    // Opens album `index` (nothing outside the albums).
    void selectSpecificRow(int index);
    // The video list's tap: plays video `row` (nothing outside the list).
    void ListTitleTbSelectSpecificRow(int row) override;

    // --- the grid -------------------------------------------------------------------------
    // Albums / 2 rounded down, plus one.
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // --- state ----------------------------------------------------------------------------
    bool movieIf() const { return movieIf_; }
    // The album page counter: the next album page asks PageStart selectNum x 10.
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::View>& vw_bg() const { return vw_bg_; }
    const std::shared_ptr<core::TopScrollView>& topScrollView() const { return topScrollView_; }
    const std::shared_ptr<core::listTitleDisplayTb>& listTitleDisplayT() const {
        return listTitleDisplayT_;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

  protected:
    std::string nextPageListAddress() const override;
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;

  private:
    // Empties the content area, shows the overlay; ends a load-more still pending.
    void clearContentArea();
    std::shared_ptr<QKnewImpressionViewController> self();

    std::shared_ptr<platform::View> vw_bg_;
    std::shared_ptr<core::TopScrollView> topScrollView_;
    std::shared_ptr<core::listTitleDisplayTb> listTitleDisplayT_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    bool movieIf_ = false;
    // Requests out whose answers have not come: only the last of each kind fills its tab.
    int albumAnswersDue_ = 0;
    int videoAnswersDue_ = 0;
};

}  // namespace features
