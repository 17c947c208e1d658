/*
 * Gives a list's article pages their look by taking the service hall item page's style and
 * replacing only the bar title.
 */
#include "features/articles/PublicArticlePageViewController.h"

#include "features/servicehall/QKserviceHallDetailViewController.h"

namespace features {

core::ArticlePageStyle PublicArticlePageViewController::style(std::string listTitle) {
    core::ArticlePageStyle style = QKserviceHallDetailViewController::style();
    // Set on a local copy, so the service hall's own pages keep their title.
    style.barTitle = std::move(listTitle);
    return style;
}

PublicArticlePageViewController::PublicArticlePageViewController(std::string listTitle,
                                                                 const platform::Dictionary& row)
    : RowArticlePageViewController(style(std::move(listTitle)), row, row["date"].text()) {}

}  // namespace features
