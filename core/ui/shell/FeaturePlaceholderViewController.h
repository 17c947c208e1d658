#pragma once
// The screen a feature opens until its own screen exists: an empty white view under the title
// bar of a feature root ("btitlebar.png", the feature's title in a 100 x 40 white 23-point
// label). Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform {
class Label;
}

namespace core {

class FeaturePlaceholderViewController : public platform::ViewController {
  public:
    FeaturePlaceholderViewController(std::string title, std::string screenClass);

    // The class of the screen that will take this one's place.
    const std::string& screenClass() const { return screenClass_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    std::string screenClass_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace core
