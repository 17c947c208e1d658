#pragma once
// The service hall's item page: "详情" in the title bar, the item's title and its date
// ("yyyy-MM-dd", empty when the row's date is not in the server format) over a web view of
// the item's "url" reaching the bottom of the view. Main thread only.

#include "core/ui/kit/RowArticlePageViewController.h"
#include "platform/foundation/Value.h"

namespace features {

class QKserviceHallDetailViewController final : public core::RowArticlePageViewController {
  public:
    static core::ArticlePageStyle style();

    // initWithContent: a copy of the row; its "title", "url" and "date" are shown.
    explicit QKserviceHallDetailViewController(const platform::Dictionary& row);
};

}  // namespace features
