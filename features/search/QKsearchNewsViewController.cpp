/*
 * Sends a keyword search and opens a screen for its hits. touchToSubmitInfor reads the form, and
 * if the keyword passes it makes doFinished the receiver, records type and keyword in sent_ and
 * sends the request. doFinished works from sent_ and not from the form, because the user may have
 * changed the choice or the text while waiting. The address is rebuilt from the same pair, so the
 * later pages of the opened screen belong to the search that brought the hits.
 */
#include "features/search/QKsearchNewsViewController.h"

#include "core/models/QKsearchNewsModel.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/KeywordForm.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/impression/albumViewController.h"
#include "features/search/QKsearchListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace features {

using platform::Color;
using platform::Rect;

void QKsearchNewsViewController::pushNewForm(platform::ViewController& controller) {
    if (auto nav = controller.navigationController())
        nav->pushViewController(std::make_shared<QKsearchNewsViewController>(), true);
}

bool QKsearchNewsViewController::isSendableKeyword(const std::string& keyword) {
    return core::KeywordForm::isSendableKeyword(keyword);
}

// The order matters: the first text goes with kNewsButtonTag, the second with kPicturesButtonTag.
QKsearchNewsViewController::QKsearchNewsViewController() : form_({kNewsType, kPicturesType}) {}

QKsearchNewsViewController::~QKsearchNewsViewController() {
    // The text field may be held elsewhere and outlive the form, so it must not keep the form as
    // its delegate. There is no field before the form has been laid out.
    if (form_.field())
        form_.field()->setDelegate({});
}

// --- title bar and form ---------------------------------------------------------------------

void QKsearchNewsViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "搜索").title;
}

void QKsearchNewsViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKsearchNewsViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    // shared_from_this() needs a shared_ptr that already owns the form, so the controls are wired
    // here and not in the constructor.
    form_.layOut(std::static_pointer_cast<QKsearchNewsViewController>(shared_from_this()),
                 &QKsearchNewsViewController::abtnPointClick,
                 &QKsearchNewsViewController::touchToSubmitInfor);
}

void QKsearchNewsViewController::abtnPointClick(platform::Button& button) {
    form_.choose(button);
}

// --- search ---------------------------------------------------------------------------------

void QKsearchNewsViewController::touchToSubmitInfor() {
    // Both fields are overwritten before the check, so after a refused keyword they differ from
    // sent_, which still holds the last search sent.
    str_styleOfsearch_ = form_.chosenText();
    str_keyWord_ = form_.keyword();
    if (core::KeywordForm::checkKeyword(str_keyWord_)) {
        auto receiver = form_.submission(
            std::static_pointer_cast<QKsearchNewsViewController>(shared_from_this()),
            &QKsearchNewsViewController::doFinished);
        // Recorded before the request goes out, so that doFinished finds this search's pair
        // whenever the answer comes.
        sent_ = Sent{str_styleOfsearch_, str_keyWord_};
        core::QKsearchNewsModel::requestFirstPage(receiver, str_styleOfsearch_, str_keyWord_);
        goIf_ = true;
    }
    // Runs for a refused keyword too, so the keyboard closes either way.
    if (form_.field())
        form_.field()->endEditing(true);
}

void QKsearchNewsViewController::doFinished(const platform::Value& code, const platform::Value&,
                                            const platform::Value& data) {
    // Nothing arrived (or it was not JSON): not a search without hits.
    if (!sent_ || !core::broughtAnswer(code))
        return;
    // Copies: the screen opened below may start another search.
    const std::string type = sent_->type;
    const std::string keyword = sent_->keyword;
    std::string address = core::QKsearchNewsModel::address(type, keyword);
    platform::List hits = core::rowDictionaries(data);
    if (hits.empty()) {
        // goIf_ allows one alert per search: the first empty answer clears it, and a further one
        // for the same search returns silently until touchToSubmitInfor sets it again.
        if (!str_styleOfsearch_.empty() && goIf_) {
            goIf_ = false;
            core::showAlertMessage("未找到指定关键字所关联内容");
        }
        return;
    }
    // Compares the text itself; a type other than "新闻" goes to the photo screen.
    if (type == kNewsType)
        buildTableView(hits, address);
    else
        showAlbum(hits, address, keyword);
}

void QKsearchNewsViewController::buildTableView(const platform::List& hits,
                                                const std::string& strUrl) {
    auto list = std::make_shared<QKsearchListViewController>(hits, strUrl);
    if (auto nav = navigationController())
        nav->pushViewController(list, true);
}

void QKsearchNewsViewController::showAlbum(const platform::List& hits, const std::string& strUrl,
                                           const std::string& keyword) {
    auto album = albumViewController::searchResults(hits, strUrl, keyword);
    if (auto nav = navigationController())
        nav->pushViewController(album, true);
}

// The return key closes the keyboard and sends no search.
bool QKsearchNewsViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.endEditing(true);
    return true;
}

}  // namespace features
