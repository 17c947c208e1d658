/*
 * Shows a fixed set of titles, using the model's answer only as the signal to build the list.
 * viewDidLoad calls the subclass's requestList, and the answer returns through doFinished to
 * buildTableview.
 */
#include "features/opinions/FixedTitleListViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace features {

FixedTitleListViewController::FixedTitleListViewController(std::string title,
                                                           std::vector<std::string> titles)
    : title_(std::move(title)), titles_(std::move(titles)) {}

FixedTitleListViewController::~FixedTitleListViewController() = default;

void FixedTitleListViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Called here and not in the constructor, where a virtual call would not reach the subclass's
    // override.
    requestList();
}

void FixedTitleListViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, title_).title;
}

void FixedTitleListViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void FixedTitleListViewController::doFinished(const platform::Value& code,
                                              const platform::Value& message,
                                              const platform::Value& data) {
    // A request that brought no answer (it failed on its way, or the answer was not JSON)
    // leaves the screen as it is.
    if (code.isNil() && message.isNil() && data.isNil())
        return;
    buildTableview();
}

// Wraps each title in a dictionary under "title" for the list widget. shared_from_this needs the
// screen to be owned by a shared_ptr, and the delegate is set before the list joins the view.
void FixedTitleListViewController::buildTableview() {
    platform::List entries;
    for (const auto& title : titles_)
        entries.push_back(platform::Dictionary{{"title", platform::Value(title)}});
    list_ = core::listTitleDisplayTb::initwithFrame({0, 0, 320, view()->bounds().height()},
                                                    std::move(entries));
    list_->setLtTtbSDelegate(
        std::static_pointer_cast<FixedTitleListViewController>(shared_from_this()));
    view()->addSubview(list_);
}

}  // namespace features
