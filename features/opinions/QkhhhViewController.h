#pragma once
// An empty white screen that nothing opens.

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace features {

class QkhhhViewController final : public platform::ViewController {
  public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
    }
};

}  // namespace features
