#pragma once
// The pictures of a list of post rows, asked of the URL data cache by row index and kept by row:
// the picture a row shows (the reposted post's when it quotes one, else its own; the null
// marker for a row that shows none) and, when asked for, the author's avatar. Only the picture
// a row shows is asked for, so two pictures never land under one row.
//
// The cache's answers reach every observer; take() keeps an answer only for a row of the list
// and only when its address is what that row shows (or its author's avatar). A held address is
// answered inside the request, so the owner may hear answers while request() runs. Bytes are
// decoded once per address, the first time a row's image is asked for (an avatar: when it
// arrives), and the image, named by its address, is kept for every later row set up with it
// until clear(); the images go with the object. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace microblog {

class Status;

// What a row's picture view is given: the image (none: the view shows no picture) or, with
// `keep` (the null marker), nothing new: the view keeps what it showed, hidden.
struct RowPicture {
    platform::ImagePtr image;
    bool keep = false;
};

class StatusRowPictures {
  public:
    // With `withAvatars` each row also asks for its author's avatar ("profile_image_url").
    explicit StatusRowPictures(bool withAvatars = false) : withAvatars_(withAvatars) {}

    // The address of the picture the row of `status` shows; empty for none.
    static std::string shownPicture(const Status& status);

    void clear();
    // Asks the cache for every row of `posts`, row by row (avatar first).
    void request(const std::vector<std::shared_ptr<Status>>& posts);

    enum class Arrival {
        NoIndex,     // the answer carries no row index
        Negative,    // its index is below 0
        OutOfRange,  // its index is not below the number of posts
        Unrelated,   // its address is nothing that row shows
        Stored,      // kept under its row (the row should be shown again)
    };
    struct Taken {
        Arrival arrival;
        int row = -1;
    };
    // Takes a "KVNetDataCacheNotification" answer for the rows of `posts`. An author's avatar
    // also becomes the author record's avatarImage.
    Taken take(const platform::Dictionary& answer,
               const std::vector<std::shared_ptr<Status>>& posts);

    // Row -> the picture's bytes or the null marker.
    const std::map<int, platform::Value>& pictures() const { return pictures_; }
    // Row -> the author's avatar bytes.
    const std::map<int, platform::Value>& avatars() const { return avatars_; }
    // The row's picture entry: its bytes, the null marker or nothing.
    const platform::Value* pictureEntry(int row) const;
    // The image of the row's picture (none for nothing and for the null marker).
    platform::ImagePtr pictureImage(int row) const;
    // What the row's picture view is given.
    RowPicture rowPicture(int row) const;
    // The image of the row's avatar (none when it has not arrived).
    platform::ImagePtr avatarImage(int row) const;

  private:
    platform::ImagePtr imageOf(const std::map<int, platform::Value>& entries,
                               const std::map<int, std::string>& addresses, int row) const;

    bool withAvatars_;
    std::map<int, platform::Value> pictures_;
    std::map<int, platform::Value> avatars_;
    // Row -> the address its bytes came from.
    std::map<int, std::string> pictureAddresses_;
    std::map<int, std::string> avatarAddresses_;
    // Address -> its bytes decoded (null for bytes that are no picture).
    mutable std::map<std::string, platform::ImagePtr> decoded_;
};

}  // namespace microblog
