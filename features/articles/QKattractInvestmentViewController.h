#pragma once
// Investment attraction ("招商引资"): the public list "招商引资", one title per row, a row
// opening its article page. The waiting overlay stands from the first request to its answer,
// and the table is made when the answer arrives. No control of the app opens it.

#include "core/models/QKattractInvestmentModel.h"
#include "features/articles/PublicArticleListViewController.h"
#include "features/articles/QKattractInvestmentDetailViewController.h"

namespace features {

class QKattractInvestmentViewController final
    : public PublicArticleList<core::QKattractInvestmentModel,
                               QKattractInvestmentDetailViewController> {
  public:
    static PublicArticleListManner listManner() {
        return {.title = "招商引资", .waitsForAnswer = true, .whiteBackground = true};
    }

    QKattractInvestmentViewController() : PublicArticleList(listManner()) {}
};

}  // namespace features
