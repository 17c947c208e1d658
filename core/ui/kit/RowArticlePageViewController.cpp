/*
 * Sets up an article page's address, heading and grey line from a list row.
 */
#include "core/ui/kit/RowArticlePageViewController.h"

#include <utility>

namespace core {

// The address is read from `row`, not from dic_content_, because the base class is built before
// that member exists.
RowArticlePageViewController::RowArticlePageViewController(ArticlePageStyle style,
                                                           const platform::Dictionary& row,
                                                           std::string greyLine)
    : ArticlePageViewController(std::move(style), row["url"].text()), dic_content_(row) {
    setTitleText(row["title"].text());
    setTitleTime(std::move(greyLine));
}

}  // namespace core
