#pragma once
// The keyword search form ("搜索"): a keyword field, two radio choices "新闻" (news, the
// default; tag 4000) and "图片" (pictures; tag 4001) of which exactly one is on, and a search
// button. A keyword of 1 to 30 UTF-16 units (blanks count, nothing is trimmed) is sent as it
// is typed; any other gives the alert "请输入1-30个关键字" and sends nothing. News hits open the
// result list, picture hits the photo screen in search mode titled with the keyword; a search
// without hits alerts "未找到指定关键字所关联内容" once.
//
// Only the latest search is answered: a search sent before the earlier one's answer came
// drops that answer. A search that brings no answer (no connection, a time-out, a body that is
// not JSON) is not a search without hits: no alert, no screen, and the user may search again.
// The form is pushed by the search buttons of the news centre, the district impression and the
// district overview, and has a back button. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/KeywordForm.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class NavigationController;
class TextField;
}  // namespace platform

namespace features {

class QKsearchNewsViewController final : public platform::ViewController,
                                         public platform::TextFieldDelegate,
                                         public core::commonBackDelegate {
  public:
    static constexpr int kNewsButtonTag = core::KeywordForm::kFirstChoiceTag;
    static constexpr int kPicturesButtonTag = core::KeywordForm::kSecondChoiceTag;
    static constexpr std::size_t kMaxKeywordLength = core::KeywordForm::kLongestKeyword;
    static constexpr const char* kNewsType = "新闻";
    static constexpr const char* kPicturesType = "图片";

    // Pushes a new form on `controller`'s navigation controller, animated (the search buttons'
    // action).
    static void pushNewForm(platform::ViewController& controller);
    // Whether `keyword` may be sent: 1 to 30 UTF-16 units.
    static bool isSendableKeyword(const std::string& keyword);

    QKsearchNewsViewController();
    ~QKsearchNewsViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;

    // A radio button's action.
    void abtnPointClick(platform::Button& button);
    // The search button's action.
    void touchToSubmitInfor();
    // The answer of the latest search sent (nothing when none was sent); only the data is used.
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    // Opens the result list with the news hits and the search's address.
    void buildTableView(const platform::List& hits, const std::string& strUrl);
    // Opens the photo screen in search mode with the picture hits, the address and the keyword
    // (its title).
    void showAlbum(const platform::List& hits, const std::string& strUrl,
                   const std::string& keyword);
    // The back button's action: pops the form, animated.
    void backToRoot();

    bool textFieldShouldReturn(platform::TextField& textField) override;

    // --- state ------------------------------------------------------------------------------
    const std::shared_ptr<platform::TextField>& fdVw_phonenum() const { return form_.field(); }
    int postionOrCompany() const { return form_.choice(); }
    int formerClickedBtnTag() const { return form_.formerClickedTag(); }
    const std::string& str_styleOfsearch() const { return str_styleOfsearch_; }
    const std::string& str_keyWord() const { return str_keyWord_; }
    bool goIf() const { return goIf_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return form_.searchButton(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    // The type and keyword of the latest search sent.
    struct Sent {
        std::string type;
        std::string keyword;
    };

    core::KeywordForm form_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::string str_styleOfsearch_;
    std::string str_keyWord_;
    bool goIf_ = false;
    std::optional<Sent> sent_;
};

}  // namespace features
