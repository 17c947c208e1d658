/*
 * Ties a text field, a text view and their delegate callbacks together in one controller. The
 * controls are held as shared pointers, while the title and content live in separate strings that
 * can be read without touching the controls.
 */
#pragma once
// The new-post form ("发帖"): a title field and a content box; publishing logs the title and
// the content as last edited and opens the forum login. The post itself is sent nowhere. Main
// thread only.

#include <memory>
#include <string>

#include "features/forum/ForumTitleBar.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
// Forward declarations are enough here, since the class names these types only in references and
// shared pointers; code that calls their members has to include the full headers.
class ImageView;
class TextField;
class TextView;
}  // namespace platform

namespace features {

class QKpostController final : public platform::ViewController,
                               public platform::TextFieldDelegate,
                               public platform::TextViewDelegate {
  public:
    static constexpr double kPanelLift = 50;
    static constexpr const char* kContentPrompt = "说点什么吧~";

    QKpostController();
    ~QKpostController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void backToRoot();
    void goSendPage();

    bool textFieldShouldReturn(platform::TextField& field) override;
    // `replacement` is a view that owns no bytes, so an implementation that wants to keep the text
    // must copy it into a string.
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                platform::TextRange range,
                                                std::string_view replacement) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void textViewDidBeginEditing(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    bool textViewShouldChangeTextInRange(platform::TextView& view, platform::TextRange range,
                                         std::string_view text) override;

    // Returns a reference to the member: it follows later edits and must not outlive the
    // controller, so copy the string to keep a snapshot.
    const std::string& strTitle() const { return strTitle_; }
    const std::string& strContent() const { return strContent_; }
    // The control pointers have no initializer here and are null until the implementation assigns
    // them.
    const std::shared_ptr<platform::ImageView>& bg() const { return bg_; }
    const std::shared_ptr<platform::TextField>& titleField() const { return titleField_; }
    const std::shared_ptr<platform::TextView>& contentBox() const { return contentBox_; }
    const ForumTitleBar& titleBar() const { return titleBar_; }

  private:
    std::shared_ptr<platform::ImageView> bg_;
    std::shared_ptr<platform::TextField> titleField_;
    std::shared_ptr<platform::TextView> contentBox_;
    std::string strTitle_;
    std::string strContent_;
    ForumTitleBar titleBar_;
    bool panelLifted_ = false;
};

}  // namespace features
