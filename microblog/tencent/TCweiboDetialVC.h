#pragma once
// One Tencent tweet in full as the table's header (author, avatar, text, picture, relayed
// tweet) and its relays and comments under it, ten at a time through the client library; a
// pull past the end asks for the next ten after the last record, one request at a time (a
// failed one lets the next pull ask again). Tapping either picture opens the viewer on it.
// Main thread only.

#include <memory>
#include <string>

#include "core/ui/widgets/ImageBrowserDelegate.h"
#include "microblog/common/NewPullUpDownVC.h"
#include "microblog/tencent/TweetPictureViewer.h"
#include "platform/foundation/Value.h"
#include "platform/tencent/TCWBError.h"

namespace core {
class SynchronousPictureReader;
}

namespace platform {
class Button;
class ImageView;
}  // namespace platform

namespace microblog {

class TCweiboDetialVC final : public NewPullUpDownVC, public core::ImageBrowserDelegate {
  public:
    static constexpr int kPageSize = 10;
    static constexpr double kRecordRowHeight = 63;
    static constexpr const char* kTitle = "微博详情";

    TCweiboDetialVC();

    void setDetialdict(platform::Dictionary tweet) { detialdict_ = std::move(tweet); }
    const platform::Dictionary& detialdict() const { return detialdict_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createTableHeader() override;

    void getComments(const std::string& lastId, const std::string& pageTime, int pageFlag);
    void successCallBack(const platform::Dictionary& answer);
    void failureCallBack(const platform::TCWBError& error);
    void getMoreDataMethod() override;

    // Tag 1: the tweet's picture; tag 2: the relayed tweet's.
    void showBigImage(int tag);
    void browserDidGetOriginImage(const platform::Dictionary& answer) override;

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

    const platform::List& commentArray() const { return commentArray_; }
    bool hadGoneNext() const { return hadGoneNext_; }
    const std::shared_ptr<platform::ImageView>& commentImage() const { return commentImage_; }
    const std::shared_ptr<platform::ImageView>& scoureImage() const { return scoureImage_; }
    const TweetPictureViewer& viewer() const { return viewer_; }

  private:
    platform::Dictionary detialdict_;
    platform::List commentArray_;
    bool hadGoneNext_ = false;
    TweetPictureViewer viewer_;
    std::shared_ptr<platform::ImageView> commentImage_;
    std::shared_ptr<platform::ImageView> scoureImage_;
    std::shared_ptr<core::SynchronousPictureReader> pictures_;
};

}  // namespace microblog
