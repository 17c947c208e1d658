#pragma once
// The reply to one tweet: a text view under the title "评论" and a 提交 button that sends it
// straight to the open API's "/api/t/reply" as a form post with the engine's login values
// (nine fields, in order). The post is synchronous: the screen waits for the answer, for
// kTimeOutSeconds at most in all. An empty text or one of more than 140 UTF-16 units is
// refused with an alert; "errcode" 0 closes the screen, any other answer keeps the text.
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {
class TextView;
}

namespace microblog {

class commentWeiboVCViewController final : public platform::ViewController {
  public:
    static constexpr int kMaxUnits = 140;
    static constexpr double kTimeOutSeconds = 30;
    static constexpr const char* kTitle = "评论";
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr const char* kEmpty = "内容未填写完整";
    static constexpr const char* kTooLong = "评论内容不要超过140字";
    static constexpr const char* kDone = "提交成功!";
    static constexpr const char* kRefused = "提交失败，请重试!";
    static constexpr const char* kNotSent = "发表失败，请重试!";

    commentWeiboVCViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void backToFaController();
    void sure();

    // The form fields of a reply, in the order they are sent.
    std::vector<std::pair<std::string, std::string>> replyFields(const std::string& content) const;

    std::string pid;
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }

  private:
    // Finish callback: the answer's body.
    void requestFinished(const std::string& body);
    // Failure callback: the request did not complete.
    void requestFailed();
    void alert(const std::string& title);

    std::shared_ptr<platform::TextView> textView_;
};

}  // namespace microblog
