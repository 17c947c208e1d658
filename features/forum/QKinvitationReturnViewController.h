/*
 * Declares a screen that serves as its own text view delegate. The box is made when the view
 * loads, its text is copied into the screen when editing ends, and submit reads that copy.
 */
#pragma once
// The reply form ("回帖"): one content box; submitting logs the reply as last edited and sends
// nothing. Main thread only.

#include <memory>
#include <string>

#include "features/forum/ForumTitleBar.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TextView;
}

namespace features {

class QKinvitationReturnViewController final : public platform::ViewController,
                                               public platform::TextViewDelegate {
  public:
    QKinvitationReturnViewController();
    ~QKinvitationReturnViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void submit();
    void backToRoot();

    void textViewDidEndEditing(platform::TextView& view) override;
    bool textViewShouldChangeTextInRange(platform::TextView& view, platform::TextRange range,
                                         std::string_view text) override;

    const std::string& strContent() const { return strContent_; }
    const std::shared_ptr<platform::TextView>& contentBox() const { return contentBox_; }
    const ForumTitleBar& titleBar() const { return titleBar_; }

  private:
    // Empty until the first edit ends; each later end of editing replaces it whole.
    std::string strContent_;
    // Null until viewDidLoad has run, so callers of contentBox() must load the view first.
    std::shared_ptr<platform::TextView> contentBox_;
    // Filled on appearance; before that its pointers are empty.
    ForumTitleBar titleBar_;
};

}  // namespace features
