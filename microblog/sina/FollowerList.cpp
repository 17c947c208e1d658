/*
 * Keeps the state behind an account list: the accounts in row order, avatars keyed by row, and the
 * id last asked for. A load starts with beginLoad, whose remembered id lets isForAskedAccount tell
 * this list's answers from others before the caller passes them to takeList or loadFailed.
 * takeList either swaps the list and empties the avatar map, or keeps both and turns avatar
 * answers off until the next beginLoad. takeAvatar and takeFollowResult return the rows the caller
 * has to redraw.
 */
#include "microblog/sina/FollowerList.h"

#include <string>

#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "platform/foundation/Console.h"

namespace microblog {

FollowerList::~FollowerList() {
    // The alert window is shared, so it is hidden here only if this list's own notice is still up;
    // otherwise a notice shown by another screen would vanish.
    if (showsNotice_)
        hideNotice();
}

void FollowerList::hideNotice() {
    showsNotice_ = false;
    WRVStatusBarAlertWindow::getInstance().hide();
}

std::int64_t FollowerList::accountId() const {
    if (user)
        return user->userId;
    return SinaSession::storedUserId();
}

std::int64_t FollowerList::beginLoad() {
    shouldReloadTable = true;
    askedId_ = accountId();
    // Tests for a list that has arrived, not for a filled one: after an empty answer a reload
    // shows no notice.
    if (!userArr) {
        WRVStatusBarAlertWindow::getInstance().showWithString(
            WRVStatusBarAlertWindow::kLoadingText);
        showsNotice_ = true;
    }
    return *askedId_;
}

bool FollowerList::isForAskedAccount(const platform::Dictionary& request) const {
    // False before the first beginLoad, and also when the uid is missing or not text. The ids are
    // compared as decimal text, so a request for 42 matches only "42".
    return askedId_ && request["uid"].isText() &&
           request["uid"].text() == std::to_string(*askedId_);
}

int FollowerList::count() const {
    return userArr ? static_cast<int>(userArr->size()) : 0;
}

std::shared_ptr<User> FollowerList::account(int row) const {
    if (row < 0 || row >= count())
        return nullptr;
    return (*userArr)[static_cast<std::size_t>(row)];
}

bool FollowerList::takeList(std::vector<std::shared_ptr<User>> list) {
    // Decided before the list is moved from. If A, B, C are shown and D, C arrives, both end in C,
    // so the old list stays and the result is false. An empty list on either side never counts as
    // the same, so an empty answer does replace the shown accounts.
    const bool sameLast = userArr && !userArr->empty() && !list.empty() &&
                          userArr->back()->screenName == list.back()->screenName;
    hideNotice();
    if (sameLast) {
        shouldReloadTable = false;
        return false;
    }
    userArr = std::move(list);
    // Avatars are kept by row, and the rows now hold other accounts.
    userAvatarDic.clear();
    return true;
}

void FollowerList::loadFailed() {
    hideNotice();
}

void FollowerList::getAvatars() const {
    if (!userArr)
        return;
    auto cache = core::KVNetDataCacheManager::getInstance();
    // The cache may answer inside the call and the answer reloads rows: copy first.
    const auto accounts = *userArr;
    for (std::size_t i = 0; i < accounts.size(); ++i)
        cache->getDataWithURL(accounts[i]->profileImageUrl.value_or(""),
                              static_cast<std::int32_t>(i));
}

std::optional<int> FollowerList::takeAvatar(const platform::Dictionary& answer,
                                            OnOtherAddress other) {
    if (!shouldReloadTable)
        return std::nullopt;
    const platform::Value* index = answer.find(core::kKVNetDataCacheIndex);
    if (!index || index->longLongValue() == -1) {
        platform::console("indexNumber = nil");
        return std::nullopt;
    }
    const std::int64_t row = index->longLongValue();
    // The index was handed out when the avatar was asked for, and the list may have become shorter
    // since. The check is made in 64 bits, before the narrowing to int.
    if (row < 0 || row >= count())
        return std::nullopt;
    const int r = static_cast<int>(row);
    User& owner = *(*userArr)[static_cast<std::size_t>(r)];
    // The row may hold another account by now, so the picture is stored only if the address still
    // matches. Otherwise nothing is stored, and `other` decides whether the row is still reported
    // for a reload.
    if (answer[core::kKVNetDataCacheURLKey].text() == owner.profileImageUrl.value_or("")) {
        platform::ImagePtr image =
            platform::Image::imageWithData(answer[core::kKVNetDataCacheData].bytes());
        owner.avatarImage = image;
        userAvatarDic[r] = std::move(image);
    } else if (other == OnOtherAddress::Stop) {
        return std::nullopt;
    }
    return r;
}

std::vector<int> FollowerList::takeFollowResult(const platform::Value& result, bool following) {
    platform::console("sender.objet = " + result.description());
    const platform::Value& uid = result["uid"];
    if (uid.isNil() || count() == 0)
        return {};
    // Only a follow or unfollow the service did changes a row.
    const platform::Value& code = result["result"];
    if (code.isNil() || code.longLongValue() != 0)
        return {};
    const std::int64_t id = uid.longLongValue();
    std::vector<int> rows;
    // Goes through the whole list, since an account may stand in it more than once: with ids 7, 9,
    // 7 a result for 7 changes rows 0 and 2.
    for (int row = 0; row < count(); ++row) {
        User& listed = *(*userArr)[static_cast<std::size_t>(row)];
        if (listed.userId == id) {
            listed.following = following;
            rows.push_back(row);
        }
    }
    return rows;
}

std::optional<platform::ImagePtr> FollowerList::avatarForRow(int row) const {
    if (row < 0 || static_cast<int>(userAvatarDic.size()) <= row)
        return std::nullopt;
    auto entry = userAvatarDic.find(row);
    // An optional that holds an empty image makes the caller clear the cell's picture, while
    // nullopt leaves the picture as it is.
    if (entry == userAvatarDic.end())
        return platform::ImagePtr{};
    if (!entry->second)
        return std::nullopt;  // the data gave no image
    return entry->second;
}

// `account` must not be null. A missing screen name is passed on as empty text, while the id and
// the record are set in any case.
std::shared_ptr<ProfileVC> FollowerList::profileFor(const std::shared_ptr<User>& account) {
    // The account's own timeline, by its screen name.
    auto profile = ProfileVC::initWithNickname(account->screenName.value_or(""));
    profile->setUserID(std::to_string(account->userId));
    profile->setUser(account);
    return profile;
}

}  // namespace microblog
