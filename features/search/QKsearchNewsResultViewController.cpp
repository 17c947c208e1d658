/*
 * Prepares the shared article page for a news hit. The look and the line of department and date
 * are worked out before the base is constructed, which is why style and deptAndDateLine are static
 * and use no member.
 */
#include "features/search/QKsearchNewsResultViewController.h"

#include "core/ui/kit/ServerDate.h"

namespace features {

core::ArticlePageStyle QKsearchNewsResultViewController::style() {
    core::ArticlePageStyle style;
    style.barTitle = "新闻详情";
    style.highlightedBarTitle = true;
    style.greyLineX = 0;
    style.greyLineWidth = 320;
    style.webViewBottomMargin = 0;
    return style;
}

std::string QKsearchNewsResultViewController::deptAndDateLine(const platform::Dictionary& hit) {
    return "供销部门: " + hit["dept"].text() +
           "  发布日期: " + core::shownDateFromServerDate(hit["date"].text());
}

QKsearchNewsResultViewController::QKsearchNewsResultViewController(const platform::Dictionary& hit)
    : RowArticlePageViewController(style(), hit, deptAndDateLine(hit)) {}

}  // namespace features
