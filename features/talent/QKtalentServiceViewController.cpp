/*
 * Builds a two-entry menu and pushes the screen picked from it. buildTableview fills the list and
 * registers this controller as its delegate, and a tap returns as a row number in
 * ListTitleTbSelectSpecificRow. Only the position ties a title to its screen, so a change to the
 * order of the titles needs the same change in the row tests.
 */
#include "features/talent/QKtalentServiceViewController.h"

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/widgets/listTitleDisplayTb.h"
#include "features/talent/QKenterpriseRecruitmentViewController.h"
#include "features/talent/QKsearchJobViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace features {

std::string QKtalentServiceViewController::dataSourceText(const std::string& siteName,
                                                          const std::string& host) {
    return "数据来源“" + siteName + "”（" + host + "）";
}

void QKtalentServiceViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "人才服务");
    titleLabel_->setHighlighted(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void QKtalentServiceViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    buildTableview();
}

void QKtalentServiceViewController::buildTableview() {
    arr_tbcontent_ = {platform::Dictionary{{"title", "企业招聘"}},
                      platform::Dictionary{{"title", "职位搜索"}}};
    entryList_ = core::listTitleDisplayTb::initwithFrame({0, 0, 320, 110}, arr_tbcontent_);
    auto self = std::static_pointer_cast<QKtalentServiceViewController>(shared_from_this());
    // Passed as a weak pointer because this controller owns the list through entryList_; a strong
    // one back would keep both alive.
    entryList_->setLtTtbSDelegate(std::weak_ptr<core::ListTitleTbSelectRowDelegate>(self));
    view()->addSubview(entryList_);

    // Read once, when the view loads, so the line keeps its text if the settings change later.
    platform::Settings settings = core::currentSettings();
    dataSourceLabel_ =
        core::createLabel({0, view()->bounds().height() - 64, 320, 20},
                          dataSourceText(settings.data_source_site_name, settings.data_source_host),
                          13, platform::Color::red());
    dataSourceLabel_->setTextAlignment(platform::TextAlignment::Center);
    view()->addSubview(dataSourceLabel_);
}

void QKtalentServiceViewController::ListTitleTbSelectSpecificRow(int row) {
    // Stays null for a row other than 0 or 1, and then nothing is pushed.
    std::shared_ptr<platform::ViewController> next;
    if (row == 0) {
        auto list = std::make_shared<QKenterpriseRecruitmentViewController>();
        list->setKind(0);
        next = list;
    } else if (row == 1) {
        next = std::make_shared<QKsearchJobViewController>();
    }
    auto nav = navigationController();
    if (next && nav)
        nav->pushViewController(next, true);
}

}  // namespace features
