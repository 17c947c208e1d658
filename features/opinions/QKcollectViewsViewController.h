#pragma once
// The opinion solicitation list ("意见征集"): asks the public list "意见征集" and shows eight
// fixed calls for opinions; a tapped row opens nothing. Pushed bare on the application's
// navigation controller. Main thread only.

#include "features/opinions/FixedTitleListViewController.h"

namespace features {

class QKcollectViewsViewController final : public FixedTitleListViewController {
  public:
    QKcollectViewsViewController();

    void ListTitleTbSelectSpecificRow(int row) override;
    // Nothing sends it; it does nothing.
    void goTodetailPage() {}

  protected:
    void requestList() override;
};

}  // namespace features
