#pragma once
// Policies and regulations ("政策法规"): the public list "政策法规", one title per row, a row
// opening its article page. No waiting overlay: an empty table shows at once, and the answer
// brings a new table with the rows. No control of the app opens it.

#include "core/models/QKpoliciesRegulationModel.h"
#include "features/articles/PublicArticleListViewController.h"
#include "features/articles/QKpoReDetailViewController.h"

namespace features {

class QKpolicyRegulationsViewController final
    : public PublicArticleList<core::QKpoliciesRegulationModel, QKpoReDetailViewController> {
  public:
    static PublicArticleListManner listManner() {
        return {.title = "政策法规", .tableAtOnce = true};
    }

    QKpolicyRegulationsViewController() : PublicArticleList(listManner()) {}
};

}  // namespace features
