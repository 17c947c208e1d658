/*
 * Turns a keyword and a radio choice into a search, and its hits into a pushed result list.
 * touchToSubmitInfor checks the keyword, stores the pair and calls ask; the answer passes through
 * answered to doFinished, which pushes the hits or searches again by type alone. goIf_ is the
 * permit for that second search: a valid submission raises it and the fallback uses it up.
 */
#include "features/talent/QKsearchJobViewController.h"

#include "core/models/QKsearchJobModel.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/KeywordForm.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/talent/QKsearchResultViewController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace features {

using platform::Color;
using platform::Rect;

QKsearchJobViewController::QKsearchJobViewController() : form_({"职位", "公司"}) {}
QKsearchJobViewController::~QKsearchJobViewController() = default;

void QKsearchJobViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "职位搜索").title;
}

void QKsearchJobViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKsearchJobViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    form_.layOut(std::static_pointer_cast<QKsearchJobViewController>(shared_from_this()),
                 &QKsearchJobViewController::abtnPointClick,
                 &QKsearchJobViewController::touchToSubmitInfor);
}

void QKsearchJobViewController::abtnPointClick(platform::Button& button) {
    form_.choose(button);
}

void QKsearchJobViewController::touchToSubmitInfor() {
    // Both members are overwritten even if the keyword then fails the check, while the user
    // defaults keep the last valid pair.
    str_styleOfsearch_ = form_.chosenText();
    str_keyWord_ = form_.keyword();
    if (core::KeywordForm::checkKeyword(str_keyWord_)) {
        auto defaults = platform::UserDefaults::standardUserDefaults();
        // Stored before the request is sent, since the result list opened by its answer reads both
        // keys to build the address of its next page.
        defaults->setString(str_styleOfsearch_, kStyleOfSearchKey);
        defaults->setString(str_keyWord_, kKeyWordKey);
        std::string url = core::QKsearchJobModel::address(str_styleOfsearch_, str_keyWord_);
        platform::console(url);
        ask(url);
        // Raised after the request is sent, which counts on the answer arriving later and not
        // inside ask.
        goIf_ = true;
    }
    if (form_.field())
        form_.field()->resignFirstResponder();
}

bool QKsearchJobViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void QKsearchJobViewController::ask(const std::string& url) {
    // The model gets a receiver made by form_ instead of this controller, which lets form_ drop
    // the answer to an earlier submission.
    auto receiver =
        form_.submission(std::static_pointer_cast<QKsearchJobViewController>(shared_from_this()),
                         &QKsearchJobViewController::answered);
    core::QKsearchJobModel::instance()->requestForData(0, platform::Value(), platform::Value(), url,
                                                       receiver);
}

void QKsearchJobViewController::answered(const platform::Value& code,
                                         const platform::Value& message,
                                         const platform::Value& data) {
    // Kept alive by the model while it calls back.
    form_.endSubmission();
    // Has to follow endSubmission: doFinished may call ask and start a new submission, which a
    // later endSubmission would end.
    doFinished(code, message, data);
}

void QKsearchJobViewController::doFinished(const platform::Value& code, const platform::Value&,
                                           const platform::Value& data) {
    platform::List rows = core::rowDictionaries(data);
    // Hits are shown without a look at the code, which matters only when there are no rows.
    if (!rows.empty()) {
        buildTableView(rows);
        return;
    }
    // Only a real answer without hits falls back, once per submission.
    if (core::broughtAnswer(code) && goIf_ && !str_styleOfsearch_.empty()) {
        ask(core::QKsearchJobModel::address(str_styleOfsearch_));
        // If the search by type is empty as well, doFinished finds false here and stops, so one
        // submission causes at most two requests.
        goIf_ = false;
        core::showAlertMessage(kFallbackAlert);
    }
}

void QKsearchJobViewController::buildTableView(const platform::List& rows) {
    auto results = std::make_shared<QKsearchResultViewController>(rows);
    if (auto nav = navigationController())
        nav->pushViewController(results, true);
}

}  // namespace features
