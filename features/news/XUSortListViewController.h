#pragma once
// The news centre (feature 0, "新闻中心"): four channels chosen by a tab strip, "头条" (the
// top-news banner above the district news), "区内要闻", "公告公示" (asked of the server as
// "部门公告") and "部门动态". Each channel is a paged list of rows with title, abstract, date
// and thumbnail; a row or a banner picture opens the news detail page. Paging: offset, the
// counter moves before every read, so a channel asks PageStart 10, 20, 30, ... and starts at
// 10 again after a channel tap. It runs as the root of its feature inside the side-menu
// container, which gives the left button.
//
// A channel tap supersedes what the screen still waits for: answers asked for the channel left
// (its list, a top-news answer that would go on to ask the district news, a next page not in
// yet) only take their waiting overlay down. A request that brings no answer (it failed on its
// way, or the answer was not JSON) also only takes the overlay down: the rows shown stay, the
// banner stays and nothing more is asked; a pull-up goes on paging the channel shown. Main
// thread only.

#include <array>
#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/AnswerRounds.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/widgets/MenuButtonClickedDelegate.h"
#include "core/ui/widgets/TopScrollViewDelegate.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

namespace core {
class MenuScrollview;
class TopScrollView;
}  // namespace core

namespace features {

class XUSortListViewController final : public core::DistrictListViewController,
                                       public core::TopScrollViewDelegate,
                                       public core::MenuButtonClickedDelegate,
                                       public core::commonBackDelegate,
                                       public core::newsTopBackDelegate {
  public:
    static constexpr int kChannelCount = 4;
    // The server's name of the "公告公示" channel.
    static constexpr const char* kAnnouncementTopic = "部门公告";

    static core::ListPaging pagingConvention();
    static core::ListLook look();

    XUSortListViewController();

    // The server's topic of a channel's list (the headlines list the district news).
    std::string topicOfChannel(int channel) const;
    // The list a channel asks for its first and next pages.
    std::string listAddressOfChannel(int channel) const;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    // The search button's action: pushes a new keyword search form.
    void goTodetailPage(platform::Button& button);
    // Pops the screen, animated.
    void backToRoot();

    void newsTopdoFinished(const platform::Value& code, const platform::Value& message,
                           const platform::Value& data) override;
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void menubuttonclickedwithIndex(int index) override;
    void didClick(int index) override;

    // Lays out the channel shown and reloads the table.
    void loadTheView();
    void buildContentType();
    void buildContentTypea();
    void buildContentTypeb();
    void buildContentTypec();
    void buildContentTyped();

    // --- state ------------------------------------------------------------------------------
    int countS() const { return countS_; }
    // The channel whose rows the table shows: the one tapped once its list came.
    int shownChannel() const { return shownChannel_; }
    // Pages loaded beyond the first in the channel shown.
    int num() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const platform::List& arr_scrollContent() const { return arr_scrollContent_; }
    const std::array<std::string, kChannelCount>& arr_title() const { return arr_title_; }
    const std::shared_ptr<core::MenuScrollview>& MenuScrollvi() const { return MenuScrollvi_; }
    const std::shared_ptr<core::TopScrollView>& topScrollView() const { return topScrollView_; }
    const std::shared_ptr<platform::View>& vw_bg() const { return vw_bg_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

  protected:
    // The rows shown page on in their own channel, also while a tapped one has not come.
    std::string nextPageListAddress() const override { return listAddressOfChannel(shownChannel_); }
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;
    // Tells "beyond" and shows the first row.
    std::shared_ptr<platform::TableViewCell> cellForMissingRow(int index) override;
    void didSelectRow(const platform::Value& row, int index) override;
    void appendPageRows(const platform::List& pageRows) override;

  private:
    void layOut(bool bannerHidden, const platform::Rect& tableFrame);
    void openDetail(const std::string& url, const std::string& title, const std::string& time);
    void askTopNews();
    void askList(int channel);
    // A receiver for a request of the channel shown, answering through `answer`.
    template <class Answer>
    std::shared_ptr<core::AnswerRelay> receiverFor(Answer answer);

    std::shared_ptr<core::MenuScrollview> MenuScrollvi_;
    std::shared_ptr<core::TopScrollView> topScrollView_;
    platform::List arr_scrollContent_;
    std::array<std::string, kChannelCount> arr_title_;
    std::shared_ptr<platform::View> vw_bg_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    int countS_ = 0;
    int shownChannel_ = 0;
    core::AnswerRounds rounds_;
};

}  // namespace features
