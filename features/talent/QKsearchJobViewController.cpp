#include "features/talent/QKsearchJobViewController.h"

#include <cstdio>

#include "core/models/QKsearchJobModel.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/talent/AnswerArrived.h"
#include "features/talent/QKsearchResultViewController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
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

namespace {
constexpr const char* kChecked = "question_checkbox_click.png";
constexpr const char* kUnchecked = "question_checkbox.png";
}  // namespace

// The receiver of one request: the form drops it when it asks again (or goes), and the
// answer then reaches no one.
class QKsearchJobViewController::Submission final : public core::commonBackDelegate {
  public:
    explicit Submission(std::weak_ptr<QKsearchJobViewController> form) : form_(std::move(form)) {}
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override {
        if (auto form = form_.lock())
            form->answered(*this, code, message, data);
    }

  private:
    std::weak_ptr<QKsearchJobViewController> form_;
};

QKsearchJobViewController::QKsearchJobViewController() = default;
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
    const auto& root = view();
    root->setBackgroundColor(Color::whiteColor());
    auto self = std::static_pointer_cast<QKsearchJobViewController>(shared_from_this());

    auto field = std::make_shared<platform::ImageView>(Rect{15, 60, 290, 35});
    field->setImage(platform::Image::imageNamed("input_btn.png"));
    root->addSubview(field);

    fdVw_phonenum_ = std::make_shared<platform::TextField>(Rect{25, 60, 280, 35});
    fdVw_phonenum_->setBorderStyle(platform::TextBorderStyle::None);
    fdVw_phonenum_->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
    fdVw_phonenum_->setFont(platform::Font::systemFontOfSize(15));
    fdVw_phonenum_->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    fdVw_phonenum_->setPlaceholder("输入关键字");
    fdVw_phonenum_->setTextColor(Color::darkGray());
    root->addSubview(fdVw_phonenum_);
    loaded_ = true;

    positionButton_ = typeButton(kPositionTag, 90, true);
    formerClickedBtnTag_ = kPositionTag;
    companyButton_ = typeButton(kCompanyTag, 170, false);
    for (auto [x, text] : {std::pair{115.0, "职位"}, std::pair{195.0, "公司"}}) {
        auto label = core::createLabel({x, 26, 40, 15}, text, 17, Color::black());
        label->setTextAlignment(platform::TextAlignment::Center);
        root->addSubview(label);
    }

    searchButton_ = std::make_shared<platform::Button>(Rect{80, 130, 160, 50});
    searchButton_->setImage(platform::Image::imageNamed("searchbtn.png"),
                            platform::ControlState::Normal);
    searchButton_->addTarget(self, &QKsearchJobViewController::touchToSubmitInfor,
                             platform::ControlEvents::TouchUpInside);
    root->addSubview(searchButton_);
}

std::shared_ptr<platform::Button> QKsearchJobViewController::typeButton(int tag, double x,
                                                                        bool selected) {
    auto button = std::make_shared<platform::Button>(Rect{x, 20, 28, 28});
    button->setTag(tag);
    button->setImage(platform::Image::imageNamed(selected ? kChecked : kUnchecked),
                     platform::ControlState::Normal);
    button->setSelected(selected);
    button->addTarget(std::static_pointer_cast<QKsearchJobViewController>(shared_from_this()),
                      &QKsearchJobViewController::abtnPointClick,
                      platform::ControlEvents::TouchUpInside);
    view()->addSubview(button);
    return button;
}

void QKsearchJobViewController::abtnPointClick(platform::Button& button) {
    postionOrCompany_ = button.tag() % 10;
    char line[64];
    std::snprintf(line, sizeof line, "*******btn.tag = %d,btn.selected = %d", button.tag(),
                  button.isSelected() ? 1 : 0);
    platform::console(line);
    for (const auto& former : {positionButton_, companyButton_}) {
        if (former && former->tag() == formerClickedBtnTag_) {
            former->setImage(platform::Image::imageNamed(kUnchecked),
                             platform::ControlState::Normal);
            former->setSelected(false);
        }
    }
    button.setImage(platform::Image::imageNamed(kChecked), platform::ControlState::Normal);
    button.setSelected(true);
    formerClickedBtnTag_ = button.tag();
}

void QKsearchJobViewController::touchToSubmitInfor() {
    str_styleOfsearch_ = postionOrCompany_ != 0 ? "公司" : "职位";
    str_keyWord_ = fdVw_phonenum_ ? fdVw_phonenum_->text() : "";
    std::size_t length = platform::utf16Length(str_keyWord_);
    if (length >= 1 && length <= kLongestKeyword) {
        auto defaults = platform::UserDefaults::standardUserDefaults();
        defaults->setString(str_styleOfsearch_, kStyleOfSearchKey);
        defaults->setString(str_keyWord_, kKeyWordKey);
        std::string url = core::QKsearchJobModel::address(str_styleOfsearch_, str_keyWord_);
        platform::console(url);
        ask(url);
        goIf_ = true;
    } else {
        core::showAlertMessage(kKeywordAlert);
    }
    if (fdVw_phonenum_)
        fdVw_phonenum_->resignFirstResponder();
}

bool QKsearchJobViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void QKsearchJobViewController::ask(const std::string& url) {
    pending_ = std::make_shared<Submission>(
        std::static_pointer_cast<QKsearchJobViewController>(shared_from_this()));
    core::QKsearchJobModel::instance()->requestForData(0, platform::Value(), platform::Value(), url,
                                                       pending_);
}

void QKsearchJobViewController::answered(const Submission& submission, const platform::Value& code,
                                         const platform::Value& message,
                                         const platform::Value& data) {
    if (pending_.get() != &submission)
        return;
    // Kept alive by the model while it calls back.
    pending_.reset();
    doFinished(code, message, data);
}

void QKsearchJobViewController::doFinished(const platform::Value& code,
                                           const platform::Value& message,
                                           const platform::Value& data) {
    platform::List rows = core::rowDictionaries(data);
    if (!rows.empty()) {
        buildTableView(rows);
        return;
    }
    // Only a real answer without hits falls back, once per submission.
    if (answerArrived(code, message, data) && goIf_ && !str_styleOfsearch_.empty()) {
        ask(core::QKsearchJobModel::address(str_styleOfsearch_));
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
