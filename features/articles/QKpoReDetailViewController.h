#pragma once
// The policies and regulations article page ("政策法规").

#include "features/articles/PublicArticlePageViewController.h"

namespace features {

class QKpoReDetailViewController final : public PublicArticlePageViewController {
  public:
    explicit QKpoReDetailViewController(const platform::Dictionary& row)
        : PublicArticlePageViewController("政策法规", row) {}
};

}  // namespace features
