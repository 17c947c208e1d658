#pragma once
// The forum login ("登陆"): user name and masked password, sent with a new device id per
// attempt to the forum login server; a successful answer keeps the forum user's name and id in
// the user defaults ("author", "authorid"). The password is kept only while the screen lives:
// it reaches neither the console nor the defaults. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "features/forum/ForumTitleBar.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class TextField;
}  // namespace platform

namespace features {

class QKloginViewController final : public platform::ViewController,
                                    public platform::TextFieldDelegate,
                                    public core::commonBackDelegate {
  public:
    static constexpr int kUserTag = 100;
    static constexpr int kPasswordTag = 101;

    QKloginViewController();
    ~QKloginViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void backToRoot();

    // Ends editing of both fields, then sends the login, or alerts "请输入完成登陆信息" when the
    // user name or the password is empty.
    void goSubmitPage();
    // The login answer: "datas" with "username" and "uid" is a login.
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;

    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

    const std::string& user() const { return user_; }
    void setUser(std::string user) { user_ = std::move(user); }
    const std::string& pwd() const { return pwd_; }
    void setPwd(std::string pwd) { pwd_ = std::move(pwd); }
    // The device id of the last attempt.
    const std::string& deviceId() const { return deviceId_; }

    const std::shared_ptr<platform::TextField>& userField() const { return userField_; }
    const std::shared_ptr<platform::TextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<platform::Label>& siteLabel() const { return siteLabel_; }
    const ForumTitleBar& titleBar() const { return titleBar_; }

  private:
    std::string user_;
    std::string pwd_;
    std::string deviceId_;
    std::shared_ptr<platform::TextField> userField_;
    std::shared_ptr<platform::TextField> passwordField_;
    std::shared_ptr<platform::Label> siteLabel_;
    ForumTitleBar titleBar_;
};

}  // namespace features
