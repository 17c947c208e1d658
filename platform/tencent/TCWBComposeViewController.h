#pragma once
// The compose screen of the Tencent microblog client library: a bar with 取消 and 发送, a text
// view with the text to post, the picture's preview under it and a count of the units left
// (kMaxUnits UTF-16 code units). 发送 with an empty text or more than kMaxUnits units sends
// nothing and says why in the count line; otherwise it hands the text to `onSend` once. 取消
// calls `onCancel`. The owner closes the screen. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Button;
class Image;
class ImageView;
class Label;
class TextView;

class TCWBComposeViewController final : public ViewController, public TextViewDelegate {
  public:
    static constexpr int kMaxUnits = 140;
    static constexpr const char* kTitle = "分享到腾讯微博";
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kEmptyText = "请输入微博内容";

    TCWBComposeViewController(std::string text, std::shared_ptr<const Image> picture,
                              std::function<void(const std::string&)> onSend,
                              std::function<void()> onCancel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void textViewDidChange(TextView& textView) override;

    void send();
    void cancel();

    // Units left ("还可以输入%d字") or, past the limit, how many too many ("已超出%d字").
    static std::string countText(int unitsUsed);

    const std::shared_ptr<TextView>& textView() const { return textView_; }
    const std::shared_ptr<ImageView>& preview() const { return preview_; }
    const std::shared_ptr<Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<Button>& sendButton() const { return sendButton_; }

  private:
    void updateCount();

    std::string text_;
    std::shared_ptr<const Image> picture_;
    std::function<void(const std::string&)> onSend_;
    std::function<void()> onCancel_;
    bool ended_ = false;
    std::shared_ptr<TextView> textView_;
    std::shared_ptr<ImageView> preview_;
    std::shared_ptr<Label> countLabel_;
    std::shared_ptr<Button> sendButton_;
};

}  // namespace platform
