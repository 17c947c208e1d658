#pragma once
// The job search form ("职位搜索"): a keyword of 1 to 30 characters (UTF-16 units) and the
// choice of what it is looked for in, "职位" (job titles, tag 4000, chosen when the form
// opens) or "公司" (companies, tag 4001), as a radio pair. A valid submission is kept in the
// user defaults ("styleOfsearch", "keyWord", which the result list pages with) and asks
// searchpost.ashx; its hits open a new result list. An answer without hits searches once
// more by type alone and says so ("未找到指定技术岗位，返回该类型所有岗位"); a request that
// brought no answer does nothing. Only the latest submission's answer counts: an earlier one
// still on its way is dropped. No waiting overlay. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/KeywordForm.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class TextField;
}  // namespace platform

namespace features {

class QKsearchJobViewController final : public platform::ViewController,
                                        public platform::TextFieldDelegate,
                                        public core::commonBackDelegate {
  public:
    static constexpr int kPositionTag = core::KeywordForm::kFirstChoiceTag;
    static constexpr int kCompanyTag = core::KeywordForm::kSecondChoiceTag;
    static constexpr std::size_t kLongestKeyword = core::KeywordForm::kLongestKeyword;
    static constexpr const char* kStyleOfSearchKey = "styleOfsearch";
    static constexpr const char* kKeyWordKey = "keyWord";
    static constexpr const char* kKeywordAlert = core::KeywordForm::kKeywordAlert;
    static constexpr const char* kFallbackAlert = "未找到指定技术岗位，返回该类型所有岗位";

    QKsearchJobViewController();
    ~QKsearchJobViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void backToRoot();
    // A type button's action.
    void abtnPointClick(platform::Button& button);
    // The search button's action.
    void touchToSubmitInfor();
    // Return hides the keyboard; it does not submit.
    bool textFieldShouldReturn(platform::TextField& textField) override;
    // The answer of the latest submission (or of its search by type).
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    // Pushes a new result list with `rows`.
    void buildTableView(const platform::List& rows);

    const std::shared_ptr<platform::TextField>& fdVw_phonenum() const { return form_.field(); }
    int postionOrCompany() const { return form_.choice(); }
    int formerClickedBtnTag() const { return form_.formerClickedTag(); }
    bool loaded() const { return form_.loaded(); }
    const std::string& str_styleOfsearch() const { return str_styleOfsearch_; }
    const std::string& str_keyWord() const { return str_keyWord_; }
    bool goIf() const { return goIf_; }
    const std::shared_ptr<platform::Button>& positionButton() const { return form_.firstButton(); }
    const std::shared_ptr<platform::Button>& companyButton() const { return form_.secondButton(); }
    const std::shared_ptr<platform::Button>& searchButton() const { return form_.searchButton(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    // Sends `url` for this form, dropping the request still on its way.
    void ask(const std::string& url);
    void answered(const platform::Value& code, const platform::Value& message,
                  const platform::Value& data);

    core::KeywordForm form_;
    std::string str_styleOfsearch_;
    std::string str_keyWord_;
    bool goIf_ = false;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
