#pragma once
// One tweet of a Tencent timeline: avatar, author, text, the first picture, the relayed tweet
// in a quote box, client name, relative time, and two buttons, 分享 (the client library's
// compose-and-post screen with the tweet's text and picture, or "logo.png") and 评论 (posts
// "commentWeibo" with the tweet's "id"). Pictures are read synchronously through the screen's
// picture reader while the cell is set up. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/tencent/TCWBError.h"
#include "platform/ui/TableViewCell.h"

namespace core {
class SynchronousPictureReader;
}

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

namespace microblog {

inline constexpr const char* kCommentWeibo = "commentWeibo";

class WeiboCell final : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "SimpleTableIdentifier";
    static constexpr const char* kShareTitle = "分享";
    static constexpr const char* kCommentTitle = "评论";
    static constexpr const char* kSent = "发送成功！";
    static constexpr const char* kNotSent = "发送失败！";

    WeiboCell();
    // The cell as its layout makes it: the avatar, author and the two buttons placed.
    static std::shared_ptr<WeiboCell> fromLayout();

    void setPictureReader(std::shared_ptr<core::SynchronousPictureReader> reader) {
        reader_ = std::move(reader);
    }
    void setupTCCell(const platform::Dictionary& tweet);
    // Prepares the texts of rows that will show these tweets (platform::DrawingPreparation: a
    // row made off-screen for each, in order, without pictures), so the frames that first show
    // them lay out and make no text.
    static void prepareTexts(const platform::List& tweets);
    // Called with the cell and the picture shown when the tweet's or the relayed tweet's
    // picture is tapped; without it the pictures take no touches.
    void setOnPictureTapped(std::function<void(WeiboCell&, platform::ImagePtr)> handler);

    static std::string timestamp(std::int64_t seconds);
    static double heightForString(const std::string& text, double fontSize, double width);

    void share();
    void comment();
    void postStart();
    void createSuccess(const platform::Dictionary& answer);
    void createFail(const platform::TCWBError& error);
    static void showAlertMessage(const std::string& text);

    std::shared_ptr<platform::ImageView> userImageV;
    std::shared_ptr<platform::Label> username;
    std::shared_ptr<platform::Label> content;
    std::shared_ptr<platform::ImageView> commentImage;
    std::shared_ptr<platform::View> scoureBgView;
    std::shared_ptr<platform::ImageView> scoureBg;
    std::shared_ptr<platform::Label> scourecontent;
    std::shared_ptr<platform::ImageView> scoureImage;
    std::shared_ptr<platform::Label> from;
    std::shared_ptr<platform::Label> timelab;
    std::shared_ptr<platform::Button> shareBtn;
    std::shared_ptr<platform::Button> commentBtn;
    std::string idString;

  private:
    platform::ImagePtr picture(const std::string& url);

    std::shared_ptr<core::SynchronousPictureReader> reader_;
    std::function<void(WeiboCell&, platform::ImagePtr)> onPictureTapped_;
};

}  // namespace microblog
