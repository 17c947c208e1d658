#pragma once
// The Sina post composer: a text on a stretched background and an optional picture from the
// desktop's picture chooser ("系统相册"; there is no camera: "拍摄" says so). "发送" sends a
// non-empty text (blanks included) with the picture only when one was picked, under the notice
// "发送中，请稍后...". A new post with text closes the screen; a failed send (an error answer,
// a failed transfer) takes the notice down and keeps the screen and its text. Its views come
// from the layout "TwitterVC". Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/ImagePicker.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ImageView;
class ScrollView;
class TextView;
}  // namespace platform

namespace microblog {

class WeiBoMessageManager;

class TwitterVC final : public platform::ViewController,
                        public platform::ImagePickerDelegate,
                        public platform::AlertViewDelegate {
  public:
    static constexpr const char* kLayoutName = "TwitterVC";
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kSendingText = "发送中，请稍后...";
    static constexpr const char* kPictureMessage = "插入图片";
    static constexpr const char* kNoCameraMessage = "该设备不支持拍照功能";

    // Registers the "TwitterVC" layout (made on first use when missing).
    static void registerLayout();

    explicit TwitterVC(std::string layoutName = kLayoutName);
    ~TwitterVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Leaving while a post is on its way takes its notice down: no answer reaches a gone screen.
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    bool setOutlet(std::string_view name, const std::shared_ptr<platform::View>& object) override;
    platform::LayoutAction actionNamed(std::string_view name) override;

    void send();
    void addImageAlert();
    void addPhoto();
    void takePhoto();
    void didPost(const platform::Notification& notification);

    void imagePickerControllerDidFinishPickingMediaWithInfo(
        platform::ImagePicker& picker, const platform::Dictionary& info) override;
    void imagePickerControllerDidCancel(platform::ImagePicker& picker) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    bool shouldPostImage() const { return shouldPostImage_; }
    const std::shared_ptr<platform::ScrollView>& theScrollView() const { return theScrollView_; }
    const std::shared_ptr<platform::ImageView>& theImageView() const { return theImageView_; }
    const std::shared_ptr<platform::ImageView>& TVBackView() const { return TVBackView_; }
    const std::shared_ptr<platform::TextView>& theTextView() const { return theTextView_; }

  private:
    void didFailRequest(const platform::Notification& notification);
    void clearViews();

    std::shared_ptr<WeiBoMessageManager> manager_;
    bool shouldPostImage_ = false;
    bool sending_ = false;
    std::shared_ptr<platform::ScrollView> theScrollView_;
    std::shared_ptr<platform::ImageView> theImageView_;
    std::shared_ptr<platform::ImageView> TVBackView_;
    std::shared_ptr<platform::TextView> theTextView_;
};

}  // namespace microblog
