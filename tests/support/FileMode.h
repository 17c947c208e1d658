#pragma once
// The permission bits of a file or folder, for tests that check what mode a write left.

#include <sys/stat.h>

#include <string>

namespace testing_support {

// The permission bits (07777) of `path`, or 0xFFFF when it cannot be read.
inline unsigned modeOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return 0xFFFF;
    return st.st_mode & 07777;
}

}  // namespace testing_support
