#pragma once
// The base of the two public article lists (investment attraction, policies and regulations):
// a pushed list with a back button, one title per row from one of the server's public lists,
// each row opening the list's article page. Paging: offset, the counter starts at 1 and moves
// only after a page that brought rows, so the next pages asked are PageStart 10, 20, 30, ...
// of the list's own address, read synchronously.
//
// The lists differ in their title, their model and two manners stated in
// PublicArticleListManner: whether the waiting overlay stands from the first request to its
// answer, and whether an empty table shows at once. A first request that ends without an
// answer (no connection, a time-out, a body that is not JSON) only takes the overlay down:
// the table is neither made nor emptied. Every answer makes a new table over the earlier one.
// Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/TitleListViewController.h"

namespace platform {
class Label;
class ViewController;
}  // namespace platform

namespace features {

struct PublicArticleListManner {
    std::string title;             // of the list and of its article pages
    bool waitsForAnswer = false;   // the overlay from the first request to its answer
    bool tableAtOnce = false;      // an empty table before the answer
    bool whiteBackground = false;  // the view's background set white on appearance
};

class PublicArticleListViewController : public core::TitleListViewController,
                                        public core::commonBackDelegate {
  public:
    static core::ListPaging pagingConvention();
    static core::ListLook look();

    explicit PublicArticleListViewController(PublicArticleListManner manner);

    const PublicArticleListManner& manner() const { return manner_; }

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    // The back button's action: pops the list, animated.
    void backToRoot();

    // The counter of the next load-more (PageStart is ten times it).
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    // Sends the first request of the list through its model, this screen the receiver.
    virtual void askFirstPage() = 0;

  private:
    PublicArticleListManner manner_;
    std::shared_ptr<platform::Label> titleLabel_;
};

// A list over the model `Model` (its address() is the first page's) whose rows open `Page`
// pages made with the row.
template <class Model, class Page>
class PublicArticleList : public PublicArticleListViewController {
  public:
    using PublicArticleListViewController::PublicArticleListViewController;

  protected:
    void askFirstPage() override {
        Model::requestFirstPage(
            std::static_pointer_cast<PublicArticleListViewController>(shared_from_this()));
    }
    std::string nextPageListAddress() const override { return Model::address(); }
    std::shared_ptr<platform::ViewController> articlePage(
        const platform::Dictionary& row) const override {
        return std::make_shared<Page>(row);
    }
};

}  // namespace features
