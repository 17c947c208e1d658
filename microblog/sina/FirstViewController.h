#pragma once
// The signed-in account's home timeline (a Sina sample screen that no control opens). With no
// valid token it shows the login page and asks for nothing; otherwise it asks for the account's
// id, then for its record (whose name becomes "SinaUserName"), and for the home timeline, with
// the status-bar notice "正在载入，请稍后..." until the posts are in. After a login it loads on its
// next appearance. The bar button 发微博 opens the post composer. From the first timeline answer
// on, it asks every 60 seconds how many new posts there are and shows "有%@条新微博" for
// 10 seconds when there are any. An expiry answer ("NeedToReLogin") shows the login page again.
// The timer holds the screen weakly and stops when the screen goes. Main thread only.

#include <memory>
#include <string>

#include "microblog/sina/StatusViewContrillerBase.h"

namespace platform {
class Timer;
}

namespace microblog {

class FirstViewController final : public StatusViewContrillerBase {
  public:
    static constexpr const char* kWriteTitle = "发微博";
    static constexpr double kUnreadCheckSeconds = 60;
    static constexpr double kUnreadNoticeSeconds = 10;

    explicit FirstViewController(std::string layoutName = {});
    ~FirstViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    // Pushes the post composer.
    void twitter();
    // Shows the login page and loads once a login is in.
    void relogin();
    // The unread check.
    void timerOnActive();

    void didGetUserID(const platform::Notification& notification);
    void didGetUserInfo(const platform::Notification& notification);
    void didGetHomeLine(const platform::Notification& notification);
    void didGetUnreadCount(const platform::Notification& notification);

    // "有n条新微博".
    static std::string unreadText(const std::string& count);

    const std::string& userID() const { return userID_; }
    void setUserID(std::string userID) { userID_ = std::move(userID); }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }

  private:
    void observe();
    void openLogin();
    void load();

    std::string userID_;
    std::shared_ptr<platform::Timer> timer_;
};

}  // namespace microblog
