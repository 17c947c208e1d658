#pragma once
// Where a newspaper page lives on the device. A page's row title is "第%@版%@" with its
// "periodical" and "time" as the server gives them, and its file name is the row title
// followed by "-Text.PDF": the finished page in Documents, a partial download under the same
// name in Documents/temp.
//
// The name is always one path component: "/", "\" and NUL in the server's text become "_",
// and a name too long for the file system is shortened to a stable form (its beginning and a
// digest of the whole name), so no server text can reach outside those two folders.

#include <string>

#include "platform/foundation/Value.h"

namespace features {

// Names longer than this (in bytes) are shortened.
inline constexpr std::size_t kLongestPageFileName = 200;

// "第<periodical>版<time>"; "" when the row lacks either key.
std::string pageRowTitle(const platform::Value& row);
// The row title made safe as one file name, with "-Text.PDF"; "" when the row lacks a key.
std::string pageFileName(const platform::Value& row);
// `name` made one path component of at most kLongestPageFileName bytes ("" for "" / "." / "..").
std::string safeFileName(const std::string& name);

}  // namespace features
