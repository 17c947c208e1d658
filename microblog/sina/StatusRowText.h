#pragma once
// The text measures shared by the post rows' height formulas: the height of a text in the rows'
// 14-point system font, the line that quotes a reposted post, and whether a row shows a
// thumbnail. Main thread only.

#include <string>

namespace microblog {

class Status;

inline constexpr double kStatusFontSize = 14;

// The height of `text` in the 14-point system font, word-wrapped within width - 16, plus 44;
// 44 without text.
double statusTextHeight(const std::string& text, double width);

// "author:text" of the reposted post `repost` (no author: ":text").
std::string repostLine(const Status& repost);

// Whether the post or the post it reposts has a thumbnail address.
bool hasThumbnail(const Status& status);

}  // namespace microblog
