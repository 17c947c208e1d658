#pragma once
// The service hall (feature 2, "服务大厅"): the district's service items, one title per row,
// from the public list "服务大厅"; a row opens the item page. Paging: page index, the next
// load-more asks PageStart 2 first and the counter moves only after a page that brought rows.
// It runs as the root of its feature inside the side-menu container, which gives the left
// button. A first request that brings no answer (it failed on its way, or was not JSON) only
// takes the waiting overlay down: no table is built as if the list had come empty. Main
// thread only.

#include <memory>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/TitleListViewController.h"

namespace platform {
class Label;
class ViewController;
}  // namespace platform

namespace features {

class QKserviceHallViewController final : public core::TitleListViewController,
                                          public core::commonBackDelegate {
  public:
    static core::ListPaging pagingConvention();
    static core::ListLook look();

    QKserviceHallViewController();

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;

    // The page index the next load-more asks for.
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    std::string nextPageListAddress() const override;
    // The item page of `row`.
    std::shared_ptr<platform::ViewController> articlePage(
        const platform::Dictionary& row) const override;

  private:
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
