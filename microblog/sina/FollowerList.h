#pragma once
// What the two follower screens share: the accounts shown, their avatars by row, the account
// whose list is shown, and the rules by which answers change them.
//
// An arrived list replaces the shown one unless its last account has the shown list's last
// screen name; then the shown list stays and avatar answers are ignored until the next load.
// A list, an account or a failure is taken only when it answers the account asked for last,
// since every Sina answer reaches every screen that observes its name. A follow or unfollow
// result changes every row of its account (ids compared as 64-bit numbers), and only when the
// service did it. Avatars come from the URL data cache by row index. A notice shown for a load
// that never got its answer is taken down when the list goes with its screen. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace microblog {

class ProfileVC;
class User;

class FollowerList final {
  public:
    static constexpr int kCount = 50;

    FollowerList() = default;
    ~FollowerList();
    FollowerList(const FollowerList&) = delete;
    FollowerList& operator=(const FollowerList&) = delete;

    // The accounts shown, in the order received; unset until a list has arrived.
    std::optional<std::vector<std::shared_ptr<User>>> userArr;
    // Avatars by row: the image, or none where the data gave no image.
    std::map<int, platform::ImagePtr> userAvatarDic;
    // The account whose list is shown; the signed-in account when unset.
    std::shared_ptr<User> user;
    bool isFollowingViewController = false;
    bool shouldReloadTable = true;

    // The id of the account whose list is shown: `user`'s, else "SinaUserID".
    std::int64_t accountId() const;
    // The start of a load: avatars count again, the id is remembered as the one asked for, and
    // the notice shows while nothing has arrived yet. Answers the id.
    std::int64_t beginLoad();
    // Whether `request` (an answer's user information) asked for the account asked for last.
    bool isForAskedAccount(const platform::Dictionary& request) const;

    int count() const;
    // The account of `row`; none out of range.
    std::shared_ptr<User> account(int row) const;

    // Takes an arrived list (the same-last-name rule above). Answers whether it replaced the
    // shown one. The notice hides either way.
    bool takeList(std::vector<std::shared_ptr<User>> list);
    // A failed load: the notice hides.
    void loadFailed();
    // Asks the URL data cache for every account's avatar with its row as index.
    void getAvatars() const;

    // What an avatar answer does to a row whose address differs from its account's.
    enum class OnOtherAddress { ReloadRow, Stop };
    // Takes an avatar answer; answers the row to reload, if any.
    std::optional<int> takeAvatar(const platform::Dictionary& answer, OnOtherAddress other);
    // Takes a follow (`following` true) or unfollow result; answers the rows changed.
    std::vector<int> takeFollowResult(const platform::Value& result, bool following);

    // The avatar a row shows: nothing to change (nullopt), or the image (none clears it).
    std::optional<platform::ImagePtr> avatarForRow(int row) const;

    // The timeline of `account`, as a row tap opens it.
    static std::shared_ptr<ProfileVC> profileFor(const std::shared_ptr<User>& account);

  private:
    void hideNotice();

    std::optional<std::int64_t> askedId_;
    bool showsNotice_ = false;
};

}  // namespace microblog
