#pragma once
// An article page made from a list row: a copy of the row is kept, its "url" is loaded and its
// "title" heads the page; the grey line under the title is the caller's (what it shows of the
// row differs from list to list). Main thread only.

#include <string>

#include "core/ui/kit/ArticlePageViewController.h"
#include "platform/foundation/Value.h"

namespace core {

class RowArticlePageViewController : public ArticlePageViewController {
  public:
    RowArticlePageViewController(ArticlePageStyle style, const platform::Dictionary& row,
                                 std::string greyLine);

    // initWithContent: the copy of the row.
    const platform::Dictionary& dic_content() const { return dic_content_; }

  private:
    platform::Dictionary dic_content_;
};

}  // namespace core
