#pragma once
// The mailbox to the district's head ("区长信箱"): a form of letter type, name, telephone and
// content on one panel, the letter type chosen from a popover list (or typed), and a submit
// button that sends the four texts as they stand to the mailbox address. Only the request
// layer's alert of a non-zero "error" answers the writer; the form keeps its texts and the
// screen stays. Pushed bare on the application's navigation controller. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/models/commonBackDelegate.h"
#include "features/mailbox/RowTableForMail.h"
#include "features/mailbox/rowTableDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ImageView;
class Label;
class PopoverController;
class TextField;
class TextView;
}  // namespace platform

namespace features {

class QKwardenMailBoxViewController final : public platform::ViewController,
                                            public platform::TextFieldDelegate,
                                            public platform::TextViewDelegate,
                                            public rowTableDelegate,
                                            public core::commonBackDelegate {
  public:
    static constexpr int kTypeFieldTag = 3000;
    static constexpr double kPanelLift = 60;
    static constexpr const char* kInitialContent = "新建内容";

    QKwardenMailBoxViewController();
    ~QKwardenMailBoxViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backToRoot();

    // Opens a new letter-type popover from `sender` (the drop-down button).
    void popSearchtb(platform::Button& sender);
    void tableDidSelected() override;
    // Sends the letter: {"type", "username", "telephone", "content"} as they stand.
    void btnSubmit();
    // The mailbox model's answer: nothing to do (the request layer alerts an error).
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;

    bool textFieldShouldReturn(platform::TextField& field) override;
    void textViewDidBeginEditing(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    // The return key ends editing of the content and adds no line break.
    bool textViewShouldChangeTextInRange(platform::TextView& view, platform::TextRange range,
                                         std::string_view text) override;

    // The one-component letter-kind picker over arrOfcon. No picker is ever made, so nothing
    // calls these.
    int numberOfComponentsInPickerView() const { return 1; }
    int pickerViewNumberOfRowsInComponent(int component) const;
    std::shared_ptr<platform::Label> pickerViewViewForRow(int row, int component) const;
    double pickerViewWidthForComponent(int) const { return 280; }
    double pickerViewRowHeightForComponent(int) const { return 40; }
    void pickerViewDidSelectRow(int row, int component);
    int CurrentselectCount() const { return currentSelectCount_; }
    void setCurrentselectCount(int row) { currentSelectCount_ = row; }

    const std::vector<std::string>& arrOfcon() const { return arrOfcon_; }
    const std::shared_ptr<platform::ImageView>& vw_bg() const { return vw_bg_; }
    const std::shared_ptr<platform::TextField>& fdVw_style() const { return fdVw_style_; }
    const std::shared_ptr<platform::TextField>& fdVw_name() const { return fdVw_name_; }
    const std::shared_ptr<platform::TextField>& fdVw_phonenum() const { return fdVw_phonenum_; }
    const std::shared_ptr<platform::TextView>& textView_content() const {
        return textView_content_;
    }
    const std::shared_ptr<platform::Button>& dropDownButton() const { return dropDown_; }
    const std::shared_ptr<platform::Button>& submitButton() const { return submit_; }
    const std::shared_ptr<RowTableForMail>& controller() const { return controller_; }
    const std::shared_ptr<platform::PopoverController>& popover() const { return popover_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    std::vector<std::string> arrOfcon_;
    std::shared_ptr<platform::ImageView> vw_bg_;
    std::shared_ptr<platform::View> pickerView_;
    std::shared_ptr<RowTableForMail> controller_;
    std::shared_ptr<platform::PopoverController> popover_;
    std::shared_ptr<platform::TextField> fdVw_style_;
    std::shared_ptr<platform::TextField> fdVw_name_;
    std::shared_ptr<platform::TextField> fdVw_phonenum_;
    std::shared_ptr<platform::TextView> textView_content_;
    std::shared_ptr<platform::Button> dropDown_;
    std::shared_ptr<platform::Button> submit_;
    std::shared_ptr<platform::Label> titleLabel_;
    int currentSelectCount_ = 0;
    bool panelLifted_ = false;
};

}  // namespace features
