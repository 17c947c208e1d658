#pragma once
// The texts of a list's pull-down header: before the pull reaches the header's height, past
// it, and while the refresh runs.

#include <string>

namespace core {

struct ListHeaderTexts {
    std::string pull = "下拉刷新...";
    std::string release = "松开刷新...";
    std::string loading = "刷新中...";

    static ListHeaderTexts chinese() { return {}; }
    static ListHeaderTexts english() {
        return {"Pull down to refresh...", "Release to refresh...", "Loading..."};
    }
};

}  // namespace core
