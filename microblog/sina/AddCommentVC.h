#pragma once
// The composer of a Sina post: a repost (kind 0, "转发微博"), a comment (kind 2, "评论") or a
// reply to a comment (kind 1, "回复评论"). Reposts and replies go through the message facade
// and end with "MMSinaGotRepost" for this post; a comment is posted by the screen itself to
// "/comments/create.json" as a form (comment, id, access_token), limited to kTimeOutSeconds.
//
// A repost of more than 140 UTF-16 units, and a comment that is empty or longer, is refused
// with an alert and nothing is sent. While a request is out the submit button is disabled and
// further taps send nothing. A created comment ("发表成功") or repost ("发表成功!") returns to the
// previous screen once the alert's button is tapped; an error answer, a broken one or a failed
// connection shows "发表失败" and the text stays. A screen that goes cancels its request and
// stops observing. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/UrlConnectionDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
struct Notification;
class BarButtonItem;
class Button;
class ImageView;
class TextView;
class UrlConnection;
}  // namespace platform

namespace microblog {

class Status;

class AddCommentVC final : public platform::ViewController,
                           public platform::AlertViewDelegate,
                           public platform::UrlConnectionDelegate {
  public:
    static constexpr int kRepost = 0;
    static constexpr int kReply = 1;
    static constexpr int kComment = 2;
    static constexpr int kMaxUnits = 140;
    static constexpr double kTimeOutSeconds = 5;
    static constexpr const char* kRepostTooLong = "输入文字不可以超过140字";
    static constexpr const char* kCommentLength = "请输入1-140字";
    static constexpr const char* kCommented = "发表成功";
    static constexpr const char* kReposted = "发表成功!";
    static constexpr const char* kFailed = "发表失败";

    // A screen of `vctype` for the post `status` whose id is `weiboID`.
    static std::shared_ptr<AddCommentVC> composer(int vctype, std::shared_ptr<Status> status,
                                                  std::string weiboID);
    AddCommentVC();
    ~AddCommentVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    int vctype() const { return vctype_; }
    void setVctype(int vctype) { vctype_ = vctype; }
    const std::string& weiboID() const { return weiboID_; }
    void setWeiboID(std::string weiboID) { weiboID_ = std::move(weiboID); }
    const std::shared_ptr<Status>& status() const { return status_; }
    void setStatus(std::shared_ptr<Status> status) { status_ = std::move(status); }

    const std::shared_ptr<platform::TextView>& contentV() const { return contentV_; }
    const std::shared_ptr<platform::ImageView>& imageV() const { return imageV_; }
    // The right bar button (a custom button for reposts and comments).
    const std::shared_ptr<platform::BarButtonItem>& submitItem() const { return submitItem_; }
    const std::shared_ptr<platform::Button>& submitButton() const { return submitButton_; }
    // A request of this screen is out.
    bool isSending() const { return sending_; }

    // The submit actions of the three kinds.
    void repost();
    void commentStatus();
    void commentComment();
    void backToFaController();

    void didGetRepostResult(const platform::Notification& notification);
    void didFailRepost(const platform::Notification& notification);
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    void connectionDidReceiveResponse(platform::UrlConnection&,
                                      const platform::HttpResponse& response) override;
    void connectionDidReceiveData(platform::UrlConnection&, const platform::Bytes& data) override;
    void connectionDidFinishLoading(platform::UrlConnection&) override;
    void connectionDidFailWithError(platform::UrlConnection&, const platform::HttpError&) override;

    // The comment's form body: comment, id (64-bit, decimal) and access_token, each encoded.
    static std::string commentBody(const std::string& text, const std::string& weiboID,
                                   const std::string& token);

  private:
    void observeAnswers();
    void submit();
    void repostWithFlag(int flag);
    void setSending(bool sending);
    void endConnection();
    bool isOwnRepostAnswer(const platform::Notification& notification) const;
    void alert(const std::string& title, bool returnsOnTap);

    int vctype_ = kRepost;
    std::string weiboID_;
    std::shared_ptr<Status> status_;
    std::shared_ptr<platform::TextView> contentV_;
    std::shared_ptr<platform::ImageView> imageV_;
    std::shared_ptr<platform::BarButtonItem> submitItem_;
    std::shared_ptr<platform::Button> submitButton_;
    std::shared_ptr<platform::UrlConnection> connection_;
    platform::Bytes responseData_;
    int responseStatus_ = 0;
    bool sending_ = false;
    bool repostOut_ = false;
};

}  // namespace microblog
