#pragma once
// The investment attraction article page ("招商引资").

#include "features/articles/PublicArticlePageViewController.h"

namespace features {

class QKattractInvestmentDetailViewController final : public PublicArticlePageViewController {
  public:
    explicit QKattractInvestmentDetailViewController(const platform::Dictionary& row)
        : PublicArticlePageViewController("招商引资", row) {}
};

}  // namespace features
