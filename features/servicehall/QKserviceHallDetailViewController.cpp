/*
 * Prepares the shared article page for a service item, with the row's date alone under the title
 * and a grey line centred on a width of 320 (80 + 160 + 80).
 */
#include "features/servicehall/QKserviceHallDetailViewController.h"

#include "core/ui/kit/ServerDate.h"

namespace features {

core::ArticlePageStyle QKserviceHallDetailViewController::style() {
    core::ArticlePageStyle style;
    style.barTitle = "详情";
    style.highlightedBarTitle = true;
    style.greyLineX = 80;
    style.greyLineWidth = 160;
    style.webViewBottomMargin = 0;
    return style;
}

QKserviceHallDetailViewController::QKserviceHallDetailViewController(
    const platform::Dictionary& row)
    : RowArticlePageViewController(style(), row,
                                   core::shownDateFromServerDate(row["date"].text())) {}

}  // namespace features
