/*
 * Files the cache's answers under post rows and turns the kept bytes into images on demand.
 * request() sends each address with its row index, the owner passes every answer to take(), and
 * the image getters go through imageOf(), which decodes once per address. take() compares the
 * address with the post now in that row, so a late answer to a replaced list is normally dropped.
 * request() removes nothing, so a different list needs clear() first or old rows keep their
 * entries.
 */
#include "microblog/sina/StatusRowPictures.h"

#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/User.h"

namespace microblog {

namespace {

// A missing author and a missing address both give empty text, which request() skips and take()
// never matches.
std::string avatarAddress(const Status& status) {
    return status.user ? status.user->profileImageUrl.value_or("") : "";
}

}  // namespace

platform::ImagePtr StatusRowPictures::imageOf(const std::map<int, platform::Value>& entries,
                                              const std::map<int, std::string>& addresses,
                                              int row) const {
    auto entry = entries.find(row);
    auto address = addresses.find(row);
    // isBytes() also turns away the null marker, so a row without a picture never reaches the
    // decoder.
    if (entry == entries.end() || !entry->second.isBytes() || address == addresses.end())
        return nullptr;
    auto known = decoded_.find(address->second);
    if (known != decoded_.end())
        return known->second;
    platform::ImagePtr image = platform::Image::imageWithData(entry->second.bytes());
    if (image)
        image = image->withSourceName(address->second);
    // A failed decode is remembered as null too, so bad bytes are not decoded again for each row
    // set up. Rows with the same address share one image.
    decoded_[address->second] = image;
    return image;
}

std::string StatusRowPictures::shownPicture(const Status& status) {
    // The reposted post decides alone: if it has no thumbnail the result is empty, even when the
    // quoting post has one.
    if (status.retweetedStatus)
        return status.retweetedStatus->thumbnailPic;
    return status.thumbnailPic;
}

void StatusRowPictures::clear() {
    pictures_.clear();
    avatars_.clear();
    pictureAddresses_.clear();
    avatarAddresses_.clear();
    decoded_.clear();
}

void StatusRowPictures::request(const std::vector<std::shared_ptr<Status>>& posts) {
    auto cache = core::KVNetDataCacheManager::getInstance();
    // The cache may answer inside the call and the answer may change the owner's list: the
    // copy keeps this walk over the list it was given.
    const auto rows = posts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (withAvatars_) {
            const std::string avatar = avatarAddress(*rows[i]);
            if (!avatar.empty())
                cache->getDataWithURL(avatar, index);
        }
        const std::string picture = shownPicture(*rows[i]);
        // No answer will come for a row without an address, so its null marker is written at once;
        // rowPicture() then reports keep instead of a picture still awaited.
        if (picture.empty())
            pictures_[index] = platform::Value::null();
        else
            cache->getDataWithURL(picture, index);
    }
}

StatusRowPictures::Taken StatusRowPictures::take(
    const platform::Dictionary& answer, const std::vector<std::shared_ptr<Status>>& posts) {
    const platform::Value* index = answer.find(core::kKVNetDataCacheIndex);
    if (!index)
        return {Arrival::NoIndex};
    const int row = index->intValue();
    // Negative indexes must be gone before the cast to size_t below, which would turn -1 into a
    // huge position.
    if (row < 0)
        return {Arrival::Negative, row};
    if (row >= static_cast<int>(posts.size()))
        return {Arrival::OutOfRange, row};
    const std::string& url = answer[core::kKVNetDataCacheURLKey].text();
    const platform::Value& data = answer[core::kKVNetDataCacheData];
    const Status& post = *posts[static_cast<std::size_t>(row)];
    bool stored = false;
    // A non-empty match also proves post.user is set, as avatarAddress() is empty without an
    // author. The picture is tested separately, so one answer can fill both entries of a row.
    if (withAvatars_ && !url.empty() && url == avatarAddress(post)) {
        avatars_[row] = data;
        avatarAddresses_[row] = url;
        // avatarImage() reads the bytes and the address just stored, so both assignments have to
        // come first.
        post.user->avatarImage = avatarImage(row);
        stored = true;
    }
    const std::string picture = shownPicture(post);
    if (!picture.empty() && url == picture) {
        pictures_[row] = data;
        pictureAddresses_[row] = url;
        stored = true;
    }
    return {stored ? Arrival::Stored : Arrival::Unrelated, row};
}

const platform::Value* StatusRowPictures::pictureEntry(int row) const {
    auto entry = pictures_.find(row);
    return entry == pictures_.end() ? nullptr : &entry->second;
}

platform::ImagePtr StatusRowPictures::pictureImage(int row) const {
    return imageOf(pictures_, pictureAddresses_, row);
}

RowPicture StatusRowPictures::rowPicture(int row) const {
    const platform::Value* entry = pictureEntry(row);
    if (entry && entry->isNull())
        return {nullptr, true};
    return {pictureImage(row)};
}

platform::ImagePtr StatusRowPictures::avatarImage(int row) const {
    return imageOf(avatars_, avatarAddresses_, row);
}

}  // namespace microblog
