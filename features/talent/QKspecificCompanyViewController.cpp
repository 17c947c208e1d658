/*
 * Asks for one company's vacancies and shows them in a contentTbview, which reports taps by
 * notification. A tap carries the row's index, and showQiye looks it up in arr_content_ to push
 * the job detail. Table and screen hold the same rows in the same order, which is what makes the
 * index valid for both. viewWillAppear starts the listening and viewDidDisappear ends it.
 */
#include "features/talent/QKspecificCompanyViewController.h"

#include "core/models/QKenterpriseRecruitmnetModel.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/talent/QKJobDetailViewController.h"
#include "features/talent/contentTbview.h"
#include "platform/foundation/Console.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace features {

using platform::Color;
using platform::NotificationCenter;

QKspecificCompanyViewController::QKspecificCompanyViewController(std::string companyName)
    : str_company_(std::move(companyName)) {}

QKspecificCompanyViewController::~QKspecificCompanyViewController() {
    // Covers a screen that is destroyed without having disappeared first.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void QKspecificCompanyViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "企业招聘").title;
    view()->setBackgroundColor(Color::whiteColor());
    auto& center = NotificationCenter::defaultCenter();
    // One registration however often the screen appears.
    center.removeObserver(this, contentTbview::kSelectNotification);
    center.addObserver(
        std::static_pointer_cast<QKspecificCompanyViewController>(shared_from_this()),
        &QKspecificCompanyViewController::showQiye, contentTbview::kSelectNotification);
}

void QKspecificCompanyViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // The notification carries an index and no company, so a covered screen still listening would
    // open its own row 2 when row 2 of the top screen is tapped.
    NotificationCenter::defaultCenter().removeObserver(this, contentTbview::kSelectNotification);
}

void QKspecificCompanyViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKspecificCompanyViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    platform::console(core::QKenterpriseRecruitmnetModel::address(str_company_));
    core::QKenterpriseRecruitmnetModel::requestFirstPage(
        std::static_pointer_cast<QKspecificCompanyViewController>(shared_from_this()),
        str_company_);
}

void QKspecificCompanyViewController::doFinished(const platform::Value& code,
                                                 const platform::Value&,
                                                 const platform::Value& data) {
    // jobsTable_ also marks the content as built. A second answer would otherwise stack another
    // header, line and table on the view.
    if (!core::broughtAnswer(code) || jobsTable_)
        return;
    arr_content_ = core::rowDictionaries(data);
    buildDatailContent();
}

void QKspecificCompanyViewController::buildDatailContent() {
    const auto& root = view();
    // An answer without rows gives an empty header text, but the line and an empty table are still
    // built.
    std::string company = arr_content_.empty() ? "" : arr_content_.back()["companyName"].text();
    headerLabel_ = core::createLabel({0, 15, 320, 25}, company, 16, Color::black());
    headerLabel_->setTextAlignment(platform::TextAlignment::Center);
    root->addSubview(headerLabel_);

    lineView_ = std::make_shared<platform::ImageView>(platform::Rect{0, 53, 320, 1});
    lineView_->setBackgroundColor(Color::fromRgb24(0xf5f5f5));
    root->addSubview(lineView_);

    // The table starts 6 below the line, which ends at 54, and reaches the bottom edge: a view 460
    // high gives it 400.
    jobsTable_ =
        contentTbview::initWithFrame({0, 60, 320, root->bounds().height() - 60}, arr_content_);
    root->addSubview(jobsTable_);
}

void QKspecificCompanyViewController::showQiye(const platform::Notification& notification) {
    int index = notification.userInfo["count"].intValue();
    // With three rows the indexes 0 to 2 pass and 3 is ignored. The test for negative values comes
    // before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= arr_content_.size())
        return;
    QKJobDetailViewController::pushForRow(*this, arr_content_[static_cast<std::size_t>(index)]);
}

}  // namespace features
