#include "features/search/QKsearchNewsViewController.h"

#include <cstdio>

#include "core/models/QKsearchNewsModel.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/impression/albumViewController.h"
#include "features/search/QKsearchListViewController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace features {

using platform::Color;
using platform::Rect;

// The receiver of one search: hands its answer to the form. The form keeps only the latest
// one, so the answer of an earlier search finds no receiver and is dropped.
class QKsearchNewsViewController::SearchRequest final : public core::commonBackDelegate {
  public:
    SearchRequest(std::weak_ptr<QKsearchNewsViewController> form, std::string type,
                  std::string keyword)
        : form_(std::move(form)), type_(std::move(type)), keyword_(std::move(keyword)) {}

    const std::string& type() const { return type_; }
    const std::string& keyword() const { return keyword_; }

    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override {
        if (auto form = form_.lock())
            form->doFinished(code, message, data);
    }

  private:
    std::weak_ptr<QKsearchNewsViewController> form_;
    std::string type_;
    std::string keyword_;
};

void QKsearchNewsViewController::pushNewForm(platform::ViewController& controller) {
    if (auto nav = controller.navigationController())
        nav->pushViewController(std::make_shared<QKsearchNewsViewController>(), true);
}

bool QKsearchNewsViewController::isSendableKeyword(const std::string& keyword) {
    std::size_t length = platform::utf16Length(keyword);
    return length >= 1 && length <= kMaxKeywordLength;
}

QKsearchNewsViewController::QKsearchNewsViewController() = default;

QKsearchNewsViewController::~QKsearchNewsViewController() {
    if (fdVw_phonenum_)
        fdVw_phonenum_->setDelegate({});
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
    const auto& root = view();
    root->setBackgroundColor(Color::whiteColor());
    auto self = std::static_pointer_cast<QKsearchNewsViewController>(shared_from_this());

    auto fieldBackground = std::make_shared<platform::ImageView>(Rect{15, 60, 290, 35});
    fieldBackground->setImage(platform::Image::imageNamed("input_btn.png"));
    root->addSubview(fieldBackground);

    fdVw_phonenum_ = std::make_shared<platform::TextField>(Rect{25, 60, 280, 35});
    fdVw_phonenum_->setBorderStyle(platform::TextBorderStyle::None);
    fdVw_phonenum_->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
    fdVw_phonenum_->setFont(platform::Font::systemFontOfSize(15));
    fdVw_phonenum_->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    fdVw_phonenum_->setPlaceholder("输入关键字");
    fdVw_phonenum_->setTextColor(Color::darkGray());
    root->addSubview(fdVw_phonenum_);

    loaded_ = true;
    root->addSubview(
        makeRadioButton(kNewsButtonTag, {90, 20, 28, 28}, "question_checkbox_click.png", true));
    formerClickedBtnTag_ = kNewsButtonTag;
    root->addSubview(
        makeRadioButton(kPicturesButtonTag, {170, 20, 28, 28}, "question_checkbox.png", false));

    for (const auto& [text, x] : {std::pair{kNewsType, 115.0}, std::pair{kPicturesType, 195.0}}) {
        auto label = core::createLabel({x, 26, 40, 15}, text, 17, Color::black());
        label->setTextAlignment(platform::TextAlignment::Center);
        root->addSubview(label);
    }

    searchButton_ = std::make_shared<platform::Button>(Rect{80, 130, 160, 50});
    searchButton_->setImage(platform::Image::imageNamed("searchbtn.png"),
                            platform::ControlState::Normal);
    searchButton_->addTarget(self, &QKsearchNewsViewController::touchToSubmitInfor,
                             platform::ControlEvents::TouchUpInside);
    root->addSubview(searchButton_);
    postionOrCompany_ = 0;
}

std::shared_ptr<platform::Button> QKsearchNewsViewController::makeRadioButton(int tag,
                                                                              const Rect& frame,
                                                                              const char* image,
                                                                              bool selected) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTag(tag);
    button->setImage(platform::Image::imageNamed(image), platform::ControlState::Normal);
    button->addTarget(std::static_pointer_cast<QKsearchNewsViewController>(shared_from_this()),
                      &QKsearchNewsViewController::abtnPointClick,
                      platform::ControlEvents::TouchUpInside);
    button->setSelected(selected);
    return button;
}

// --- radio buttons --------------------------------------------------------------------------

void QKsearchNewsViewController::abtnPointClick(platform::Button& button) {
    postionOrCompany_ = button.tag() % 10;
    char line[64];
    std::snprintf(line, sizeof line, "*******btn.tag = %d,btn.selected = %d", button.tag(),
                  button.isSelected() ? 1 : 0);
    platform::console(line);
    if (loaded_) {
        if (auto former = std::dynamic_pointer_cast<platform::Button>(
                view()->viewWithTag(formerClickedBtnTag_))) {
            former->setImage(platform::Image::imageNamed("question_checkbox.png"),
                             platform::ControlState::Normal);
            former->setSelected(false);
        }
    }
    loaded_ = true;
    if (button.isSelected()) {
        button.setImage(platform::Image::imageNamed("question_checkbox.png"),
                        platform::ControlState::Normal);
        button.setSelected(false);
    } else {
        button.setImage(platform::Image::imageNamed("question_checkbox_click.png"),
                        platform::ControlState::Normal);
        button.setSelected(true);
        formerClickedBtnTag_ = button.tag();
    }
}

// --- search ---------------------------------------------------------------------------------

void QKsearchNewsViewController::touchToSubmitInfor() {
    str_styleOfsearch_ = postionOrCompany_ != 0 ? kPicturesType : kNewsType;
    str_keyWord_ = fdVw_phonenum_ ? fdVw_phonenum_->text() : std::string();
    if (isSendableKeyword(str_keyWord_)) {
        pending_ = std::make_shared<SearchRequest>(
            std::static_pointer_cast<QKsearchNewsViewController>(shared_from_this()),
            str_styleOfsearch_, str_keyWord_);
        core::QKsearchNewsModel::requestFirstPage(pending_, str_styleOfsearch_, str_keyWord_);
        goIf_ = true;
    } else {
        core::showAlertMessage("请输入1-30个关键字");
    }
    if (fdVw_phonenum_)
        fdVw_phonenum_->endEditing(true);
}

void QKsearchNewsViewController::doFinished(const platform::Value& code, const platform::Value&,
                                            const platform::Value& data) {
    // Nothing arrived (or it was not JSON): not a search without hits.
    if (!pending_ || code.isNil())
        return;
    // Copies: the screen opened below may start another search.
    const std::string type = pending_->type();
    const std::string keyword = pending_->keyword();
    std::string address = core::QKsearchNewsModel::address(type, keyword);
    platform::List hits = core::rowDictionaries(data);
    if (hits.empty()) {
        if (!str_styleOfsearch_.empty() && goIf_) {
            goIf_ = false;
            core::showAlertMessage("未找到指定关键字所关联内容");
        }
        return;
    }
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

bool QKsearchNewsViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.endEditing(true);
    return true;
}

}  // namespace features
