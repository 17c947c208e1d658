#pragma once
// A copy of the follower list screen that asks for one account's information instead and
// shows no list: the account that arrives is kept as the one account of its list, with the
// same rules as the follower screen's (FollowerList.h). It hears only the account information;
// its follow, avatar and failure handlers are there but observe nothing. No control opens this
// screen. Main thread only.

#include <memory>

#include "microblog/sina/FollowerList.h"
#include "platform/ui/ViewController.h"

namespace platform {
struct Notification;
}

namespace microblog {

class tttttViewController : public platform::ViewController {
  public:
    static constexpr const char* kTitle = "ttttt";
    // The row whose account loadSingleController opens.
    static constexpr int kSingleRow = 2;

    tttttViewController();
    ~tttttViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;
    void didReceiveMemoryWarning() override;

    // Asks for the account's information.
    void loadData();
    void getAvatars();

    // The account information (the only answer observed).
    void gotFollowUserList(const platform::Notification& notification);
    void gotFollowResult(const platform::Notification& notification);
    void gotUnfollowResult(const platform::Notification& notification);
    void gotAvatar(const platform::Notification& notification);
    void mmRequestFailed(const platform::Notification& notification);
    // Opens the timeline of the account in row kSingleRow, if there is one.
    void loadSingleController(const platform::Notification& notification);

    void setUser(std::shared_ptr<User> user) { list_.user = std::move(user); }
    const FollowerList& list() const { return list_; }

  private:
    FollowerList list_;
};

}  // namespace microblog
