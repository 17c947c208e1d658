#pragma once
// The hit page of a news search: "新闻详情" in the title bar, the hit's title and the line
// "供销部门: <dept>  发布日期: <yyyy-MM-dd>" over a web view of the hit's "url" reaching the
// bottom of the view. Main thread only.

#include <string>

#include "core/ui/kit/RowArticlePageViewController.h"
#include "platform/foundation/Value.h"

namespace features {

class QKsearchNewsResultViewController final : public core::RowArticlePageViewController {
  public:
    static core::ArticlePageStyle style();
    // The line under the title for `hit`.
    static std::string deptAndDateLine(const platform::Dictionary& hit);

    // initWithContent: a copy of the hit.
    explicit QKsearchNewsResultViewController(const platform::Dictionary& hit);
};

}  // namespace features
