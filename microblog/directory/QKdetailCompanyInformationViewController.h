#pragma once
// The company text page: a text under a pushed title bar, not editable, scrollable. No control
// opens it. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform {
class TextView;
}

namespace microblog {

class QKdetailCompanyInformationViewController final : public platform::ViewController {
  public:
    QKdetailCompanyInformationViewController(std::string content, std::string title);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backToFaController();

    const std::string& sampleString() const { return sampleString_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }

  private:
    std::string sampleString_;
    std::string name_;
    std::shared_ptr<platform::TextView> textView_;
};

}  // namespace microblog
