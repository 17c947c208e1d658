/*
 * Gives the shared article page its fixed look and the address; style() is static because the base
 * class takes it before this object exists.
 */
#include "features/news/QKnewsDetailViewController.h"

namespace features {

core::ArticlePageStyle QKnewsDetailViewController::style() {
    core::ArticlePageStyle style;
    style.barTitle = "新闻详情";
    style.greyLineX = 0;
    style.greyLineWidth = 320;
    style.webViewBottomMargin = 44;
    return style;
}

QKnewsDetailViewController::QKnewsDetailViewController(std::string url)
    : ArticlePageViewController(style(), std::move(url)) {}

}  // namespace features
