#pragma once
// The news detail page: "新闻详情" in the title bar, the article's title and its grey line
// (department and date, or the date alone, as the caller gives it) over a web view of the
// article's address that keeps 44 points free at the bottom. The caller sets the title texts
// after making the page and before pushing it. Main thread only.

#include <string>

#include "core/ui/kit/ArticlePageViewController.h"

namespace features {

class QKnewsDetailViewController final : public core::ArticlePageViewController {
  public:
    static core::ArticlePageStyle style();

    // initWithContent: the article's address.
    explicit QKnewsDetailViewController(std::string url);
};

}  // namespace features
