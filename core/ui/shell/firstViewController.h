#pragma once
// A screen whose view is plain white; nothing opens it.

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace core {

class firstViewController final : public platform::ViewController {
  public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
    }
};

}  // namespace core
